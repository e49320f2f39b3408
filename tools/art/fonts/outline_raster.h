// Letterforms from the DejaVu faces Debian installs: FreeType renders one character into a
// coverage map, placed against its baseline, as the base that the big fonts shade and touch up.
#pragma once

#include <memory>
#include <vector>

namespace art {

struct Coverage {
  int width = 0, rows = 0;
  int left = 0;               // columns from the pen position to the map's column 0
  int top = 0;                // rows from the baseline up to the map's row 0
  std::vector<float> values;  // 0 empty .. 1 fully covered, row after row

  float at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= rows) {
      return 0.0f;
    }
    return values[static_cast<size_t>(y) * width + x];
  }
};

class OutlineFace {
 public:
  // A face file in the DejaVu folder, e.g. "DejaVuSans-Bold.ttf". Throws std::runtime_error.
  explicit OutlineFace(const char* file_name);
  ~OutlineFace();
  OutlineFace(const OutlineFace&) = delete;
  OutlineFace& operator=(const OutlineFace&) = delete;

  // The character with an em `em_width` pixels wide and `em_rows` tall (unequal sizes stretch it),
  // grid-fitted by the face's own hints so that stems land on whole pixels, its strokes then
  // thickened by `bolder_x` and `bolder_y` pixels for more weight than the face has.
  Coverage render(char c, double em_width, double em_rows, double bolder_x = 0,
                  double bolder_y = 0) const;
  // The capital letters' height as a fraction of the em.
  double cap_height() const;

 private:
  struct Library;
  std::unique_ptr<Library> library_;
};

}  // namespace art
