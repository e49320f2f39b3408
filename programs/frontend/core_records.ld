/* The core's writable data (every record of the demo, whatever file holds it) in one output
   section between two symbols, so that a checkpoint can copy it whole. Given to the linker with
   -T beside its default script, which INSERT keeps. Read-only data, relocated once at load, stays
   where it was. */
SECTIONS
{
  .velmarin_core_records :
  {
    velmarin_core_records_start = .;
    *velmarin_core.dir/*(.data .data.rel .data.rel.local .bss COMMON)
    velmarin_core_records_end = .;
  }
}
INSERT AFTER .data;
