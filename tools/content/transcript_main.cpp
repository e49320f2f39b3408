// velmarin-transcript: writes the demo's transcript page (tools/content/transcript.h) from a
// content folder.
#include <filesystem>
#include <iostream>
#include <string>

#include "tools/content/output_files.h"
#include "tools/content/transcript.h"

// Turns the content folder named by the first argument into one HTML page at the path given by the
// second. The page is built whole in memory and handed to the writer only when the problem list is
// empty, so a faulty folder yields its problems on stderr and no output. Exit code 2 marks a wrong
// argument count, 1 a missing folder, a content problem or a failed write.
int main(int argc, char** argv) {
  const std::string usage = "usage: velmarin-transcript CONTENT_FOLDER OUTPUT.html";
  if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
    std::cout << usage
              << "\nWrites the demo as text, part by part: what it writes and scrolls and "
                 "what each picture shows, from the content folder's texts, farewell and "
                 "pictures/descriptions.txt.\n";
    return 0;
  }
  if (argc != 3) {
    std::cerr << "velmarin-transcript: " << usage << "\n";
    return 2;
  }
  // With an error_code, is_directory returns false instead of throwing when the path cannot be
  // examined.
  std::error_code error;
  if (!std::filesystem::is_directory(argv[1], error)) {
    std::cerr << "velmarin-transcript: " << argv[1] << ": no such content folder\n";
    return 1;
  }
  const content::Transcript transcript = content::make_transcript(argv[1]);
  for (const content::Problem& problem : transcript.problems) {
    std::cerr << "velmarin-transcript: " << content::problem_line(problem) << "\n";
  }
  if (!transcript.problems.empty())
    return 1;
  const content::WriteResult written = content::write_outputs({{argv[2], transcript.html}});
  if (!written.ok) {
    std::cerr << "velmarin-transcript: " << written.error << "\n";
    return 1;
  }
  return 0;
}
