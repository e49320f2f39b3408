// The demo as text, for viewers who cannot see it: what it writes and scrolls, part by part, and
// what each picture shows, made from content/ itself (the texts through their notation, the
// farewell, and the pictures' descriptions beside the pictures) as one HTML page.
#pragma once

#include <filesystem>
#include <string>

#include "tools/content/problem.h"

namespace content {

// The pictures' descriptions, one line each, "velmarin-001-logo.png: what it shows".
constexpr const char* picture_descriptions_file = "pictures/descriptions.txt";

// The transcript of the content under `source` (the content/ folder), or problems that say what
// is missing or wrong, each naming its file and line.
struct Transcript {
  std::string html;
  Problems problems;
};
Transcript make_transcript(const std::filesystem::path& source);

}  // namespace content
