# The opening scene's sources, relative to the repository root.
list(APPEND VELMARIN_CORE_SOURCES
  scenes/opening/wave_logo.cpp
  scenes/opening/curtain.cpp
  scenes/opening/jump_scroller.cpp
  scenes/opening/writer.cpp
  scenes/opening/wipes.cpp
)
