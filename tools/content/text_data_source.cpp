// Writes the text and motion table data sources.
#include "tools/content/text_data_source.h"

#include "tools/content/motion_table_layout.h"
#include "tools/content/source_writer.h"
#include "tools/content/text_layout.h"

namespace content {

// Turns the texts and motion tables into C++ source, each function building one string: a
// generated header, then one array definition per role. Entry `i` of the argument is written under
// role `i` of text_roles() or table_roles(), so the two must be in the same order, and no pointer
// may be null.
std::string text_data_source(const std::array<const std::vector<uint8_t>*, 4>& texts) {
  std::string out =
      generated_header("The demo's four texts", "content/texts/*.txt", {"content/texts.h"});
  for (size_t i = 0; i < text_roles().size(); ++i) {
    const TextRole& role = text_roles()[i];
    std::vector<int> bytes(texts[i]->begin(), texts[i]->end());
    if (role.terminated) {
      bytes.push_back(0);
    }
    // Taken after the terminator is added, so a ball text of 359 bytes is declared with a size of
    // 360.
    out += "\nconst unsigned " + std::string(role.size_name) + " = " +
           std::to_string(bytes.size()) + ";\n";
    out += "const uint8_t " + std::string(role.symbol) + "[] = {\n";
    append_number_rows(bytes, 16, &out);
    out += "};\n";
  }
  return out;
}

std::string motion_table_data_source(const std::array<const std::vector<int>*, 2>& tables) {
  std::string out = generated_header("The demo's motion tables", "content/tables/*.txt",
                                     {"content/motion_tables.h"});
  for (size_t i = 0; i < table_roles().size(); ++i) {
    const TableRole& role = table_roles()[i];
    std::vector<int> values = *tables[i];
    values.push_back(0);  // the end mark
    // The end mark is the `+ 1`. A table with more values than its count constant would not
    // compile, but a shorter one would be filled up with zeros.
    out += "\nconst " + std::string(role.entry_type) + " " + role.symbol + "[" + role.count_name +
           " + 1] = {\n";
    append_number_rows(values, 16, &out);
    out += "};\n";
  }
  return out;
}

}  // namespace content
