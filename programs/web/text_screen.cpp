// Teletype output on the text screen, and its characters as the PC's font draws them.
#include "programs/web/text_screen.h"

#include <cstdint>

namespace web {
namespace {

constexpr int tab_width = 8;

// Code page 437's glyphs for the bytes below 20h (those the teletype does not act on) and 7Fh.
constexpr char16_t low_glyphs[32] = {
    u' ', u'☺', u'☻', u'♥', u'♦', u'♣', u'♠', u'•', u'◘', u'○', u'◙', u'♂', u'♀', u'♪', u'♫', u'☼',
    u'►', u'◄', u'↕', u'‼', u'¶', u'§', u'▬', u'↨', u'↑', u'↓', u'→', u'←', u'∟', u'↔', u'▲', u'▼',
};
constexpr char16_t delete_glyph = u'⌂';

// Code page 437's glyphs for the bytes 80h-FFh.
constexpr char16_t high_glyphs[128] = {
    u'Ç', u'ü', u'é', u'â', u'ä', u'à', u'å', u'ç',      u'ê', u'ë', u'è', u'ï', u'î', u'ì', u'Ä',
    u'Å', u'É', u'æ', u'Æ', u'ô', u'ö', u'ò', u'û',      u'ù', u'ÿ', u'Ö', u'Ü', u'¢', u'£', u'¥',
    u'₧', u'ƒ', u'á', u'í', u'ó', u'ú', u'ñ', u'Ñ',      u'ª', u'º', u'¿', u'⌐', u'¬', u'½', u'¼',
    u'¡', u'«', u'»', u'░', u'▒', u'▓', u'│', u'┤',      u'╡', u'╢', u'╖', u'╕', u'╣', u'║', u'╗',
    u'╝', u'╜', u'╛', u'┐', u'└', u'┴', u'┬', u'├',      u'─', u'┼', u'╞', u'╟', u'╚', u'╔', u'╩',
    u'╦', u'╠', u'═', u'╬', u'╧', u'╨', u'╤', u'╥',      u'╙', u'╘', u'╒', u'╓', u'╫', u'╪', u'┘',
    u'┌', u'█', u'▄', u'▌', u'▐', u'▀', u'α', u'ß',      u'Γ', u'π', u'Σ', u'σ', u'µ', u'τ', u'Φ',
    u'Θ', u'Ω', u'δ', u'∞', u'φ', u'ε', u'∩', u'≡',      u'±', u'≥', u'≤', u'⌠', u'⌡', u'÷', u'≈',
    u'°', u'∙', u'·', u'√', u'ⁿ', u'²', u'■', u'\u00A0',
};

void append_utf8(std::string* out, char16_t c) {
  if (c < 0x80) {
    out->push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out->push_back(static_cast<char>(0xC0 | c >> 6));
    out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out->push_back(static_cast<char>(0xE0 | c >> 12));
    out->push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
    out->push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

}  // namespace

TextScreen::TextScreen() {
  for (auto& row : cells_)
    row.fill(' ');
}

void TextScreen::write(std::string_view text) {
  for (char c : text)
    put(static_cast<unsigned char>(c));
}

void TextScreen::put(unsigned char c) {
  switch (c) {
    case '\n':
      column_ = 0;
      new_line();
      return;
    case '\r':
      column_ = 0;
      return;
    case '\t':
      do {
        put(' ');
      } while (column_ % tab_width != 0);
      return;
    case '\b':
      if (column_ > 0)
        --column_;
      return;
    case '\a':
      return;  // the bell sounds; nothing is written
  }
  cells_[row_][column_] = c;
  if (++column_ == text_columns) {
    column_ = 0;
    new_line();
  }
}

// Down one row; at the bottom everything moves up and the last row starts blank.
void TextScreen::new_line() {
  if (row_ + 1 < text_rows) {
    ++row_;
    return;
  }
  for (int r = 1; r < text_rows; ++r)
    cells_[r - 1] = cells_[r];
  cells_[text_rows - 1].fill(' ');
}

std::string TextScreen::text() const {
  std::string out;
  for (const auto& row : cells_) {
    for (unsigned char c : row) {
      if (c >= 0x80)
        append_utf8(&out, high_glyphs[c - 0x80]);
      else if (c < 0x20)
        append_utf8(&out, low_glyphs[c]);
      else if (c == 0x7F)
        append_utf8(&out, delete_glyph);
      else
        out.push_back(static_cast<char>(c));
    }
    out.push_back('\n');
  }
  return out;
}

}  // namespace web
