// velmarin-content: checks the demo's content and builds its embedded data and picture files.
#include <iostream>

#include "tools/content/content_command.h"

int main(int argc, char** argv) {
  return content::run_content_command({argv + 1, argv + argc}, std::cout, std::cerr);
}
