// Command line parsing and the three commands of `velmarin-content`.
#include "tools/content/content_command.h"

#include <map>
#include <set>

#include "tools/content/content_check.h"
#include "tools/content/content_data_source.h"
#include "tools/content/content_layout.h"
#include "tools/content/farewell_rules.h"
#include "tools/content/font_data_source.h"
#include "tools/content/output_files.h"
#include "tools/content/palette_sync.h"
#include "tools/content/text_data_source.h"

namespace content {
namespace {

// Printed to the normal output when help is asked for and to the error stream after a usage error.
// The commands and options named here are kept by hand in step with command_options.
constexpr const char* usage_text =
    "usage: velmarin-content check --source DIR\n"
    "       velmarin-content build --source DIR --generated DIR --pictures DIR\n"
    "       velmarin-content sync-palettes --source DIR\n"
    "\n"
    "  check          report every content rule that DIR (the content folder) breaks\n"
    "  build          check, then write the data sources content_data.cpp, font_data.cpp,\n"
    "                 text_data.cpp and motion_table_data.cpp into DIR (--generated) and the\n"
    "                 picture files velmarin.001 ... velmarin.011 (--pictures); nothing is\n"
    "                 written if the check fails\n"
    "  sync-palettes  rewrite the PNG palette of each picture and font sheet from the palette\n"
    "                 it is shown with\n";

using Options = std::map<std::string, std::string>;

// The options each command takes; all of them are required.
const std::map<std::string, std::set<std::string>>& command_options() {
  // Built on the first call and returned by reference, so each call gives the same map.
  // run_content_command relies on this when it compares an iterator from one call with the end()
  // of another.
  static const std::map<std::string, std::set<std::string>> options = {
      {"check", {"source"}},
      {"build", {"source", "generated", "pictures"}},
      {"sync-palettes", {"source"}},
  };
  return options;
}

// Reads "--name value" and "--name=value" words; an empty string on success, else what is wrong.
std::string parse_options(const std::vector<std::string>& words, const std::set<std::string>& known,
                          Options* options) {
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    // Searching backwards from position 0 can match only at the very start, so this tests for the
    // prefix.
    if (word.rfind("--", 0) != 0) {
      return "unexpected argument '" + word + "'";
    }
    const size_t equals = word.find('=');
    // In "--source=dir" the equals sign is at 8, so 6 characters from position 2 give "source".
    // Without an equals sign the count is npos and the name runs to the end of the word.
    const std::string name = word.substr(2, equals == std::string::npos ? equals : equals - 2);
    if (!known.count(name)) {
      return "unknown option '--" + name + "'";
    }
    if (options->count(name)) {
      return "option '--" + name + "' given twice";
    }
    if (equals == std::string::npos && i + 1 >= words.size()) {
      return "option '--" + name + "' needs a value";
    }
    // The separate form uses up the following word, which is why `i` moves on here and why the
    // check above makes sure there is one. The joined form splits at the first equals sign, so
    // "--source=a=b" gives the value "a=b".
    const std::string value = equals == std::string::npos ? words[++i] : word.substr(equals + 1);
    if (value.empty()) {
      return "option '--" + name + "' needs a value";
    }
    (*options)[name] = value;
  }
  // The set is sorted, so the first missing name in alphabetical order is the one reported:
  // `build` with no options asks for "generated".
  for (const std::string& name : known) {
    if (!options->count(name)) {
      return "option '--" + name + "' is required";
    }
  }
  return "";
}

// Prints one line per problem and turns the list into the command's exit code. The closing count
// appears only when there is something to count, so an empty list prints nothing and the caller
// adds its own message of success.
int report(const Problems& problems, std::ostream& err) {
  for (const Problem& problem : problems) {
    err << problem_line(problem) << "\n";
  }
  if (problems.empty()) {
    return exit_ok;
  }
  err << "velmarin-content: " << problems.size()
      << (problems.size() == 1 ? " problem" : " problems") << " in the content\n";
  return exit_problems;
}

// Call this only after check_content has returned no problems. Each entry is dereferenced without
// a test, and it is the empty problem list that guarantees they are all filled, since a file that
// leaves its entry empty also adds a problem. Everything is made in memory here; writing is left
// to write_outputs.
std::vector<OutputFile> build_outputs(const LoadedContent& loaded, const Options& options) {
  std::array<const PaletteSource*, 3> palettes{};
  for (size_t i = 0; i < palettes.size(); ++i) {
    palettes[i] = &*loaded.palettes[i];
  }
  std::array<const png_io::IndexedImage*, 4> fonts{};
  for (size_t i = 0; i < fonts.size(); ++i) {
    fonts[i] = &*loaded.fonts[i];
  }
  std::array<const std::vector<uint8_t>*, 4> texts{};
  for (size_t i = 0; i < texts.size(); ++i) {
    texts[i] = &*loaded.texts[i];
  }
  std::array<const std::vector<int>*, 2> tables{};
  for (size_t i = 0; i < tables.size(); ++i) {
    tables[i] = &*loaded.tables[i];
  }
  const std::filesystem::path generated = options.at("generated");
  std::vector<OutputFile> outputs;
  outputs.push_back({generated / "content_data.cpp",
                     content_data_source(palettes, farewell_bytes(*loaded.farewell_source))});
  outputs.push_back({generated / "font_data.cpp", font_data_source(fonts)});
  outputs.push_back({generated / "text_data.cpp", text_data_source(texts)});
  outputs.push_back({generated / "motion_table_data.cpp", motion_table_data_source(tables)});
  for (size_t i = 0; i < picture_roles.size(); ++i) {
    const std::vector<uint8_t>& pixels = loaded.pictures[i]->pixels;
    // The picture file is the bare pixel bytes, with no header or palette. The string is only a
    // byte container, and building it from iterators keeps zero bytes that a C string would stop
    // at.
    outputs.push_back({std::filesystem::path(options.at("pictures")) / picture_roles[i].built,
                       std::string(pixels.begin(), pixels.end())});
  }
  return outputs;
}

}  // namespace

// Tells a failure that changed nothing from one that left some files new and others old, going by
// the list of changed files. The cause itself is printed by run_build beforehand.
void report_failed_write(const WriteResult& written, std::ostream& err) {
  if (written.changed.empty()) {
    err << "velmarin-content: nothing written\n";
    return;
  }
  err << "velmarin-content: the update is incomplete; these files hold new bytes:\n";
  for (const std::filesystem::path& file : written.changed) {
    err << "  " << file.string() << "\n";
  }
}

namespace {

// `at` would throw for a missing option, but parse_options has already refused a command line that
// lacks a required one. The same holds for run_build and run_sync.
int run_check(const Options& options, std::ostream& out, std::ostream& err) {
  LoadedContent loaded;
  const int code = report(check_content(options.at("source"), &loaded), err);
  if (code == exit_ok) {
    out << "velmarin-content: every content rule holds in " << options.at("source") << "\n";
  }
  return code;
}

int run_build(const Options& options, std::ostream& out, std::ostream& err) {
  LoadedContent loaded;
  if (report(check_content(options.at("source"), &loaded), err) != exit_ok) {
    err << "velmarin-content: nothing written\n";
    return exit_problems;
  }
  // All outputs are complete before write_outputs starts, so no file is touched while the contents
  // are still being made.
  const WriteResult written = write_outputs(build_outputs(loaded, options));
  if (written.ok) {
    for (const std::filesystem::path& file : written.changed) {
      out << "velmarin-content: wrote " << file.string() << "\n";
    }
    return exit_ok;
  }
  err << written.error << "\n";
  report_failed_write(written, err);
  return exit_problems;
}

int run_sync(const Options& options, std::ostream& out, std::ostream& err) {
  std::vector<std::filesystem::path> rewritten;
  const Problems problems = sync_palettes(options.at("source"), &rewritten);
  // The rewritten files are listed before the problems are reported, and whether or not there are
  // any, so a sync that only partly succeeds still shows what it changed.
  for (const std::filesystem::path& file : rewritten) {
    out << "velmarin-content: rewrote the palette of " << file.string() << "\n";
  }
  return report(problems, err);
}

int usage_error(const std::string& what, std::ostream& err) {
  err << "velmarin-content: " << what << "\n" << usage_text;
  return exit_usage;
}

}  // namespace

// `args` starts with the command itself, not the program's name. Help is answered before the
// command is looked up, so it needs no entry in command_options.
int run_content_command(const std::vector<std::string>& args, std::ostream& out,
                        std::ostream& err) {
  if (args.empty()) {
    return usage_error("no command given", err);
  }
  const std::string& command = args[0];
  if (command == "--help" || command == "-h" || command == "help") {
    out << usage_text;
    return exit_ok;
  }
  const auto known = command_options().find(command);
  if (known == command_options().end()) {
    return usage_error("unknown command '" + command + "'", err);
  }
  Options options;
  const std::string wrong = parse_options({args.begin() + 1, args.end()}, known->second, &options);
  if (!wrong.empty()) {
    return usage_error(wrong, err);
  }
  if (command == "check") {
    return run_check(options, out, err);
  }
  if (command == "build") {
    return run_build(options, out, err);
  }
  // Only the three names in command_options get this far, so what remains is sync-palettes. A
  // command added to that map without its own branch above would run the sync.
  return run_sync(options, out, err);
}

}  // namespace content
