// fork and exec with the child's output sent to temporary files.
#include "tests/support/program_run.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "frame/pc_layout.h"

namespace program_run {
namespace {

// The result points into the strings' own buffers, so `strings` must outlive it and stay
// unchanged. exec finds the end of the list by the closing null.
std::vector<char*> pointers(std::vector<std::string>& strings) {
  std::vector<char*> result;
  for (std::string& text : strings)
    result.push_back(text.data());
  result.push_back(nullptr);
  return result;
}

// This process's environment without the variables named.
std::vector<std::string> environment_without(const std::vector<std::string>& names) {
  std::vector<std::string> kept;
  for (char** entry = environ; *entry; ++entry) {
    std::string variable = *entry;
    bool dropped = false;
    // The "=" makes the whole name match: "HOME" drops "HOME=/x" but keeps "HOMEPATH=/x".
    for (const std::string& name : names)
      dropped = dropped || variable.starts_with(name + "=");
    if (!dropped)
      kept.push_back(variable);
  }
  return kept;
}

// Between fork and exec only async-signal-safe calls.
[[noreturn]] void exec_child(char* const* args, char* const* environment, const char* directory,
                             int out, int err) {
  // A failed set-up ends with 126 and a failed exec with 127, as in a shell. _exit leaves the
  // stdio buffers copied from the parent unflushed, so their text is not written twice.
  if (chdir(directory) != 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0)
    _exit(126);
  execvpe(args[0], args, environment);
  _exit(127);
}

// Turns a wait status into one number, as a shell does: exit(3) gives 3, and an end by SIGKILL (9)
// gives 137.
int exit_code_of(int status) {
  if (WIFEXITED(status))
    return WEXITSTATUS(status);
  if (WIFSIGNALED(status))
    return 128 + WTERMSIG(status);
  return -1;
}

}  // namespace

ProgramResult run_program(const std::vector<std::string>& argv,
                          const std::filesystem::path& directory,
                          const std::vector<std::string>& unset_variables,
                          const std::vector<std::string>& set_variables) {
  // Lives until the return, after both files have been read into the result.
  TemporaryFolder capture;
  std::filesystem::path out_file = capture.path() / "stdout";
  std::filesystem::path err_file = capture.path() / "stderr";
  int out = open(out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  int err = open(err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (out < 0 || err < 0)
    throw std::runtime_error("cannot capture the program's output");
  std::vector<std::string> arg_strings = argv;
  std::vector<std::string> dropped = unset_variables;
  // A variable to be set is first dropped by name, so "HOME=/x" replaces the inherited HOME
  // instead of standing beside it as a duplicate.
  for (const std::string& variable : set_variables) {
    dropped.push_back(variable.substr(0, variable.find('=')));
  }
  std::vector<std::string> env_strings = environment_without(dropped);
  env_strings.insert(env_strings.end(), set_variables.begin(), set_variables.end());
  // The pointers are taken once both string lists are complete, as a later insert could move the
  // strings. Everything the child needs is built before the fork, so that it need not allocate.
  std::vector<char*> args = pointers(arg_strings);
  std::vector<char*> environment = pointers(env_strings);
  std::string folder = directory.string();
  pid_t child = fork();
  if (child == 0)
    exec_child(args.data(), environment.data(), folder.c_str(), out, err);
  // The child has its own copies of these descriptors.
  close(out);
  close(err);
  int status = 0;
  // The fork is checked first, because waitpid(-1) would wait for any child of this process.
  if (child < 0 || waitpid(child, &status, 0) != child) {
    throw std::runtime_error("cannot run " + argv[0]);
  }
  return {exit_code_of(status), read_file(out_file), read_file(err_file)};
}

// A file that cannot be opened reads as an empty string, without an error.
std::string read_file(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // An empty line in the middle is kept, but a final newline adds none: "a\n\nb\n" gives "a", ""
  // and "b".
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

std::string host_text(const std::filesystem::path& file) {
  std::string text;
  for (const std::string& line : split_lines(read_file(file)))
    text += line + "\n";
  return text;
}

void copy_pictures(const std::filesystem::path& from, const std::filesystem::path& to,
                   int left_out) {
  for (uint8_t position = 0; position < picture_count; ++position) {
    const char* name = picture_files[position].name;
    // `left_out` counts from 1 and positions from 0, so 3 skips position 2. copy_file throws if
    // the source is missing or the target already exists.
    if (position + 1 != left_out)
      std::filesystem::copy_file(from / name, to / name);
  }
}

}  // namespace program_run
