// The GL objects of the look: three programs over one quad, the screen's texture, the glow's two
// targets at the screen's size, and a texture for pictures drawn in software. The CRT shaders get
// crt_figures.h's numbers as #defines, the same the page gives its copy of them.
#include "programs/window/gl_look.h"

#include <SDL2/SDL.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>

#include "programs/look/crt_figures.h"
#include "programs/look/crt_model.h"
#include "programs/look/crt_shaders.h"

namespace window {
namespace {

// The few GL ES 2.0 names used here (the same in desktop GL 2.1 with framebuffer objects).
using GLenum = unsigned;
using GLuint = unsigned;
using GLint = int;
using GLsizei = int;
using GLfloat = float;
using GLchar = char;
// These take the place of a GL header's macros, so each value must stay GL's own: the compiler
// cannot notice a wrong one.
constexpr GLenum gl_renderer = 0x1F01;
constexpr GLenum gl_fragment_shader = 0x8B30;
constexpr GLenum gl_vertex_shader = 0x8B31;
constexpr GLenum gl_compile_status = 0x8B81;
constexpr GLenum gl_link_status = 0x8B82;
constexpr GLenum gl_texture_2d = 0x0DE1;
constexpr GLenum gl_texture0 = 0x84C0;
constexpr GLenum gl_texture_min_filter = 0x2801;
constexpr GLenum gl_texture_mag_filter = 0x2800;
constexpr GLenum gl_texture_wrap_s = 0x2802;
constexpr GLenum gl_texture_wrap_t = 0x2803;
// Signed, unlike their neighbours, because they are passed as TexParameteri's GLint value.
constexpr GLint gl_nearest = 0x2600;
constexpr GLint gl_clamp_to_edge = 0x812F;
constexpr GLenum gl_rgba = 0x1908;
constexpr GLenum gl_unsigned_byte = 0x1401;
constexpr GLenum gl_float = 0x1406;
constexpr GLenum gl_array_buffer = 0x8892;
constexpr GLenum gl_static_draw = 0x88E4;
constexpr GLenum gl_framebuffer = 0x8D40;
constexpr GLenum gl_color_attachment0 = 0x8CE0;
constexpr GLenum gl_framebuffer_complete = 0x8CD5;
constexpr GLenum gl_color_buffer_bit = 0x4000;
constexpr GLenum gl_triangle_strip = 0x0005;
constexpr GLenum gl_unpack_alignment = 0x0CF5;
constexpr GLenum gl_pack_alignment = 0x0D05;
constexpr GLenum gl_scissor_test = 0x0C11;
constexpr GLenum gl_blend = 0x0BE2;

}  // namespace

// One list of entry points is expanded twice, first into member pointers and then into the
// look-ups in load(). A new function needs one X line here, named without its "gl" prefix. Its
// signature must match GL's exactly, since load() casts whatever address it gets to that type.
struct GlLook::Functions {
#define VELMARIN_GL_FUNCTIONS(X)                                                             \
  X(GLuint, CreateShader, (GLenum))                                                          \
  X(void, ShaderSource, (GLuint, GLsizei, const GLchar* const*, const GLint*))               \
  X(void, CompileShader, (GLuint))                                                           \
  X(void, GetShaderiv, (GLuint, GLenum, GLint*))                                             \
  X(void, GetShaderInfoLog, (GLuint, GLsizei, GLsizei*, GLchar*))                            \
  X(void, DeleteShader, (GLuint))                                                            \
  X(GLuint, CreateProgram, ())                                                               \
  X(void, AttachShader, (GLuint, GLuint))                                                    \
  X(void, BindAttribLocation, (GLuint, GLuint, const GLchar*))                               \
  X(void, LinkProgram, (GLuint))                                                             \
  X(void, GetProgramiv, (GLuint, GLenum, GLint*))                                            \
  X(void, GetProgramInfoLog, (GLuint, GLsizei, GLsizei*, GLchar*))                           \
  X(void, DeleteProgram, (GLuint))                                                           \
  X(void, UseProgram, (GLuint))                                                              \
  X(GLint, GetUniformLocation, (GLuint, const GLchar*))                                      \
  X(void, Uniform1i, (GLint, GLint))                                                         \
  X(void, Uniform2f, (GLint, GLfloat, GLfloat))                                              \
  X(void, Uniform1fv, (GLint, GLsizei, const GLfloat*))                                      \
  X(void, GenBuffers, (GLsizei, GLuint*))                                                    \
  X(void, BindBuffer, (GLenum, GLuint))                                                      \
  X(void, BufferData, (GLenum, std::ptrdiff_t, const void*, GLenum))                         \
  X(void, DeleteBuffers, (GLsizei, const GLuint*))                                           \
  X(void, EnableVertexAttribArray, (GLuint))                                                 \
  X(void, VertexAttribPointer, (GLuint, GLint, GLenum, unsigned char, GLsizei, const void*)) \
  X(void, GenTextures, (GLsizei, GLuint*))                                                   \
  X(void, BindTexture, (GLenum, GLuint))                                                     \
  X(void, TexParameteri, (GLenum, GLenum, GLint))                                            \
  X(void, TexImage2D,                                                                        \
    (GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, const void*))            \
  X(void, TexSubImage2D,                                                                     \
    (GLenum, GLint, GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, const void*))            \
  X(void, DeleteTextures, (GLsizei, const GLuint*))                                          \
  X(void, ActiveTexture, (GLenum))                                                           \
  X(void, GenFramebuffers, (GLsizei, GLuint*))                                               \
  X(void, BindFramebuffer, (GLenum, GLuint))                                                 \
  X(void, FramebufferTexture2D, (GLenum, GLenum, GLenum, GLuint, GLint))                     \
  X(GLenum, CheckFramebufferStatus, (GLenum))                                                \
  X(void, DeleteFramebuffers, (GLsizei, const GLuint*))                                      \
  X(void, Viewport, (GLint, GLint, GLsizei, GLsizei))                                        \
  X(void, ClearColor, (GLfloat, GLfloat, GLfloat, GLfloat))                                  \
  X(void, Clear, (GLenum))                                                                   \
  X(void, Disable, (GLenum))                                                                 \
  X(void, DrawArrays, (GLenum, GLint, GLsizei))                                              \
  X(void, PixelStorei, (GLenum, GLint))                                                      \
  X(void, ReadPixels, (GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, void*))               \
  X(const unsigned char*, GetString, (GLenum))
// For DeleteShader this yields void(*DeleteShader)(GLuint) = nullptr, so a call reads
// gl->DeleteShader(s).
#define VELMARIN_GL_POINTER(result, name, args) result(*name) args = nullptr;
  VELMARIN_GL_FUNCTIONS(VELMARIN_GL_POINTER)
#undef VELMARIN_GL_POINTER

  // False with the first function's name that the context lacks.
  bool load(std::string* missing) {
// #name makes a string that joins the "gl" before it, so Clear is looked up as "glClear". The
// return sits in the macro, so load() stops at the first gap and the pointers after it are not
// looked up.
#define VELMARIN_GL_LOAD(result, name, args)                                  \
  name = reinterpret_cast<decltype(name)>(SDL_GL_GetProcAddress("gl" #name)); \
  if (!name) {                                                                \
    *missing = "gl" #name;                                                    \
    return false;                                                             \
  }
    VELMARIN_GL_FUNCTIONS(VELMARIN_GL_LOAD)
#undef VELMARIN_GL_LOAD
    return true;
  }
#undef VELMARIN_GL_FUNCTIONS
};

namespace {

// The helpers below use this without a check, so they may run only once init() has loaded the
// table and set it. Until then it is null, which release() and renderer() test for.
GlLook::Functions* gl = nullptr;  // one context's at a time: the window has one

// Writes the shortest text that reads back as the same double, with a point whatever the locale.
// GLSL ES does not turn whole literals into floats, so 320 comes out as "320" and gets ".0" added,
// while "0.5" and "1e-05" already are float literals and stay as they are.
std::string number(double value, bool whole_allowed) {
  char text[32];
  auto end = std::to_chars(text, text + sizeof text, value).ptr;
  std::string out(text, end);
  if (!whole_allowed && out.find_first_of(".e") == std::string::npos)
    out += ".0";
  return out;
}

// The figures the shaders are written against, as the page gives them too.
std::string prelude() {
  struct Figure {
    const char* name;
    double value;
  };
  const Figure figures[] = {
      {"gun_gamma", look::gun_gamma},
      {"lines_per_row", look::lines_per_row},
      {"spot_sigma_dark", look::spot_sigma_dark},
      {"spot_sigma_bright", look::spot_sigma_bright},
      {"spread_half_width", look::spread_half_width},
      {"mask_pitch", look::mask_pitch},
      {"mask_lit", look::mask_lit},
      {"mask_dim", look::mask_dim},
      {"mask_min_scale", look::mask_min_scale},
      {"glow_share", look::glow_share},
      {"glow_sigma", look::glow_sigma},
      {"screen_width", screen_width},
      {"screen_height", screen_height},
  };
  std::string text;
  for (const Figure& figure : figures)
    text += std::string("#define ") + figure.name + " " + number(figure.value, false) + "\n";
  // Kept whole because it is a count (there are 2 * glow_radius + 1 taps), and GLSL takes a float
  // neither as an array size nor as an index.
  text += "#define glow_radius " + number(look::glow_radius, true) + "\n";
  return text;
}

// The shader's name is stored before anything can fail, so the caller has it to delete in either
// case.
bool compile(GLenum type, const std::string& source, GLuint* shader, std::string* error) {
  *shader = gl->CreateShader(type);
  const char* text = source.c_str();
  // The null lengths tell GL that the text ends at its NUL.
  gl->ShaderSource(*shader, 1, &text, nullptr);
  gl->CompileShader(*shader);
  GLint done = 0;
  gl->GetShaderiv(*shader, gl_compile_status, &done);
  if (done)
    return true;
  // A longer log is cut to 511 characters and a NUL; the empty initial text stands if GL writes
  // none.
  char log[512] = "";
  gl->GetShaderInfoLog(*shader, sizeof log, nullptr, log);
  *error = std::string("a shader does not compile: ") + log;
  return false;
}

// Builds a program from the shared quad's vertex shader and `fragment`. *program receives an
// object even when this fails, which leaves its deletion to release(). If the vertex shader does
// not compile, the second compile is skipped and the error keeps the first message.
bool link(const std::string& fragment, GLuint* program, std::string* error) {
  GLuint vertex = 0;
  GLuint pixels = 0;
  bool compiled = compile(gl_vertex_shader, look::shaders::crt_quad, &vertex, error) &&
                  compile(gl_fragment_shader, fragment, &pixels, error);
  *program = gl->CreateProgram();
  if (compiled) {
    gl->AttachShader(*program, vertex);
    gl->AttachShader(*program, pixels);
    // Takes effect only at the next link, so it must come before LinkProgram. With "corner" at 0
    // in all three programs, the one vertex set-up in init() serves each of them.
    gl->BindAttribLocation(*program, 0, "corner");
    gl->LinkProgram(*program);
  }
  // An attached shader is only marked here and goes when its program does; a name still 0 is
  // ignored by GL.
  gl->DeleteShader(vertex);
  gl->DeleteShader(pixels);
  if (!compiled)
    return false;
  GLint done = 0;
  gl->GetProgramiv(*program, gl_link_status, &done);
  if (done)
    return true;
  char log[512] = "";
  gl->GetProgramInfoLog(*program, sizeof log, nullptr, log);
  *error = std::string("the shaders do not link: ") + log;
  return false;
}

// Makes a texture of undefined contents and leaves it bound to the active unit. The filter and
// wrap settings are needed, not just a matter of looks: the default minifying filter expects
// mipmaps, and ES 2.0 samples sizes such as 320 x 200 only without mipmaps and with clamped edges.
GLuint texture(int width, int height) {
  GLuint t = 0;
  gl->GenTextures(1, &t);
  gl->BindTexture(gl_texture_2d, t);
  gl->TexParameteri(gl_texture_2d, gl_texture_min_filter, gl_nearest);
  gl->TexParameteri(gl_texture_2d, gl_texture_mag_filter, gl_nearest);
  gl->TexParameteri(gl_texture_2d, gl_texture_wrap_s, gl_clamp_to_edge);
  gl->TexParameteri(gl_texture_2d, gl_texture_wrap_t, gl_clamp_to_edge);
  gl->TexImage2D(gl_texture_2d, 0, gl_rgba, width, height, 0, gl_rgba, gl_unsigned_byte, nullptr);
  return t;
}

// Makes a framebuffer that draws into `texture`. The window's framebuffer, 0, is bound again
// whether or not the new one is complete, and the name is stored either way so that release() can
// delete it.
bool target(GLuint texture, GLuint* framebuffer) {
  gl->GenFramebuffers(1, framebuffer);
  gl->BindFramebuffer(gl_framebuffer, *framebuffer);
  gl->FramebufferTexture2D(gl_framebuffer, gl_color_attachment0, gl_texture_2d, texture, 0);
  bool complete = gl->CheckFramebufferStatus(gl_framebuffer) == gl_framebuffer_complete;
  gl->BindFramebuffer(gl_framebuffer, 0);
  return complete;
}

// `program` must already be in use: it serves here only to look up the name, while Uniform1i sets
// the uniform of the current program. The given unit stays active afterwards.
void bind(GLuint program, const char* name, int unit, GLuint texture) {
  // GL numbers its texture units consecutively, so unit 1 is gl_texture0 + 1.
  gl->ActiveTexture(gl_texture0 + unit);
  gl->BindTexture(gl_texture_2d, texture);
  gl->Uniform1i(gl->GetUniformLocation(program, name), unit);
}

// The rectangle (from the top left) as GL's viewport, from the bottom left.
void viewport(const PixelRect& rect, int height) {
  // In a window 600 high, a rectangle at y 50 and 400 high has its lower edge 600 - 50 - 400 = 150
  // above the bottom.
  gl->Viewport(rect.x, height - rect.y - rect.h, rect.w, rect.h);
}

}  // namespace

// Needs the window's GL context to be current. It may be called again, as it first releases what
// an earlier call made. Failures after the functions are loaded also go through release(), and
// ready_ is set last, so the drawing methods do nothing until every object exists.
bool GlLook::init(std::string* error) {
  release();
  // Static because gl goes on pointing at it after init() returns.
  static Functions functions;
  std::string missing;
  if (!functions.load(&missing)) {
    *error = "no " + missing;
    return false;
  }
  // Set before the first link(), which already calls through it.
  gl = &functions;
  std::string figures = prelude();
  if (!link(figures + look::shaders::crt_look, &look_, error) ||
      !link(figures + look::shaders::crt_glow, &glow_, error) ||
      !link(look::shaders::copy, &copy_, error)) {
    release();
    return false;
  }
  // The corners run bottom left, bottom right, top left, top right, the order in which a
  // four-vertex strip makes two triangles that fill clip space. The viewport then decides where a
  // picture lands.
  const GLfloat corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
  gl->GenBuffers(1, &corners_);
  gl->BindBuffer(gl_array_buffer, corners_);
  gl->BufferData(gl_array_buffer, sizeof corners, corners, gl_static_draw);
  gl->EnableVertexAttribArray(0);
  // The null pointer means offset 0 in the buffer bound just above, and stride 0 means tightly
  // packed pairs. GL remembers that buffer with the attribute, so the draws need not bind it
  // again.
  gl->VertexAttribPointer(0, 2, gl_float, 0, 0, nullptr);
  screen_ = texture(screen_width, screen_height);
  across_ = texture(screen_width, screen_height);
  down_ = texture(screen_width, screen_height);
  if (!target(across_, &across_target_) || !target(down_, &down_target_)) {
    *error = "no framebuffer to draw the glow in";
    release();
    return false;
  }
  // The draws and clear() rely on this state and never set it again; code that shares the context
  // has to put it back after changing it.
  gl->Disable(gl_scissor_test);
  gl->Disable(gl_blend);
  // Rows of four-byte pixels are always a multiple of 4 long, so neither uploads nor reads have
  // padding between rows.
  gl->PixelStorei(gl_unpack_alignment, 4);
  gl->PixelStorei(gl_pack_alignment, 4);
  ready_ = true;
  return true;
}

// The context that owns the objects must be current. Each name is zeroed once deleted, so another
// call finds nothing left to delete, and objects that a failed init() never reached are skipped.
void GlLook::release() {
  if (gl) {
    for (GLuint* program : {&look_, &glow_, &copy_}) {
      if (*program)
        gl->DeleteProgram(*program);
      *program = 0;
    }
    for (GLuint* t : {&screen_, &across_, &down_, &picture_}) {
      if (*t)
        gl->DeleteTextures(1, t);
      *t = 0;
    }
    for (GLuint* f : {&across_target_, &down_target_}) {
      if (*f)
        gl->DeleteFramebuffers(1, f);
      *f = 0;
    }
    if (corners_)
      gl->DeleteBuffers(1, &corners_);
    corners_ = 0;
  }
  picture_w_ = picture_h_ = 0;
  glow_drawn_ = false;
  ready_ = false;
}

void GlLook::upload(const uint8_t* screen, const DacValues& dac) {
  if (!ready_)
    return;
  // Each 6-bit level to the nearest of 256: the shader reads drive v / 63 back within 1 / 510.
  uint8_t level[64];
  // Adding 31, half of 63, rounds to the nearest: 32 gives (8160 + 31) / 63 = 130 for an exact
  // 129.52, and 63 gives 255.
  for (int v = 0; v < 64; ++v)
    level[v] = static_cast<uint8_t>((v * 255 + 31) / 63);
  for (size_t i = 0; i < screen_bytes; ++i) {
    // The palette holds three bytes a colour, so screen byte 2 reads entries 6, 7 and 8.
    const uint8_t* colour = &dac[size_t{screen[i]} * 3];
    uint8_t* out = &rgba_[i * 4];
    // The mask keeps the index inside level's 64 entries even if a DAC byte has its upper two bits
    // set.
    out[0] = level[colour[0] & 63];
    out[1] = level[colour[1] & 63];
    out[2] = level[colour[2] & 63];
    out[3] = 255;
  }
  gl->BindTexture(gl_texture_2d, screen_);
  gl->TexSubImage2D(gl_texture_2d, 0, 0, 0, screen_width, screen_height, gl_rgba, gl_unsigned_byte,
                    rgba_.data());
  // The glow is only marked stale here, so several uploads before a draw cost one blur, and
  // drawing the same screen again costs none.
  glow_drawn_ = false;
}

// Blacks out the whole window, including what lies outside the picture's rectangle. It goes
// straight through gl, so init() must have succeeded first.
void GlLook::clear(int width, int height) {
  gl->BindFramebuffer(gl_framebuffer, 0);
  gl->Viewport(0, 0, width, height);
  gl->ClearColor(0, 0, 0, 1);
  gl->Clear(gl_color_buffer_bit);
}

// Draws in two stages: the glow is blurred at the screen's own size if the screen has changed,
// then the look program combines screen and glow in the window at `rect`. `height` is the
// window's, needed to turn top-left coordinates into GL's.
void GlLook::draw_crt(const PixelRect& rect, int height) {
  if (!ready_ || rect.w <= 0 || rect.h <= 0)
    return;
  if (!glow_drawn_) {
    // Both sets of taps depend on constants alone, so they are worked out once; being static, they
    // also outlive the references held in Pass.
    static const auto across = look::glow_taps(look::glow_sigma);
    // Dividing by the pixel aspect turns a spread in columns into one in rows: were a pixel 1.2
    // times as tall as wide, a sigma of 6 columns would be 5 rows.
    static const auto down = look::glow_taps(look::glow_sigma / look::pixel_aspect);
    struct Pass {
      GLuint source, into;
      GLfloat step_x, step_y;
      const std::array<float, 2 * look::glow_radius + 1>& taps;
    };
    // A blur along one axis and then the other gives the two-dimensional glow with far fewer
    // samples. The order is fixed because the second pass reads what the first drew. Each step is
    // one texel, 1/320 across or 1/200 down.
    const Pass passes[] = {{screen_, across_target_, 1.0f / screen_width, 0, across},
                           {across_, down_target_, 0, 1.0f / screen_height, down}};
    gl->UseProgram(glow_);
    // The targets have the screen's size, not the window's, so the viewport must be changed here
    // and set again for the final draw.
    gl->Viewport(0, 0, screen_width, screen_height);
    for (const Pass& pass : passes) {
      gl->BindFramebuffer(gl_framebuffer, pass.into);
      bind(glow_, "source", 0, pass.source);
      gl->Uniform2f(gl->GetUniformLocation(glow_, "step"), pass.step_x, pass.step_y);
      gl->Uniform1fv(gl->GetUniformLocation(glow_, "taps"), static_cast<GLsizei>(pass.taps.size()),
                     pass.taps.data());
      gl->DrawArrays(gl_triangle_strip, 0, 4);
    }
    glow_drawn_ = true;
  }
  // After a glow pass the last target is still bound; without this the picture would go into the
  // glow's texture.
  gl->BindFramebuffer(gl_framebuffer, 0);
  viewport(rect, height);
  gl->UseProgram(look_);
  // The program samples both textures in one draw, so they need different units.
  bind(look_, "screen", 0, screen_);
  bind(look_, "glow", 1, down_);
  gl->Uniform2f(gl->GetUniformLocation(look_, "size"), static_cast<GLfloat>(rect.w),
                static_cast<GLfloat>(rect.h));
  // The rectangle's lower left corner in window pixels, counted from the bottom as GL's fragment
  // coordinates are.
  gl->Uniform2f(gl->GetUniformLocation(look_, "origin"), static_cast<GLfloat>(rect.x),
                static_cast<GLfloat>(height - rect.y - rect.h));
  gl->DrawArrays(gl_triangle_strip, 0, 4);
}

// `pixels` is the whole picture, rect.w pixels to a row, while `first` and `end` bound the rows to
// upload, `end` excluded. Rows outside them keep what earlier calls put in the texture, and an
// empty range just draws it again. For a width of 640 and rows 100 to 110, ten rows are sent,
// starting at pixel 64000.
void GlLook::draw_picture(const uint32_t* pixels, int first, int end, const PixelRect& rect,
                          int height) {
  if (!ready_ || rect.w <= 0 || rect.h <= 0)
    return;
  // A new texture has undefined contents, so after a change of size the caller's range is widened
  // to the whole picture.
  if (!picture_ || picture_w_ != rect.w || picture_h_ != rect.h) {
    if (picture_)
      gl->DeleteTextures(1, &picture_);
    picture_ = texture(rect.w, rect.h);
    picture_w_ = rect.w;
    picture_h_ = rect.h;
    first = 0;
    end = rect.h;
  }
  gl->BindTexture(gl_texture_2d, picture_);
  // 0xAARRGGBB in memory on a little-endian machine is B, G, R, A: the shader swaps them back.
  if (first < end)
    gl->TexSubImage2D(gl_texture_2d, 0, 0, first, rect.w, end - first, gl_rgba, gl_unsigned_byte,
                      pixels + static_cast<size_t>(first) * rect.w);
  gl->BindFramebuffer(gl_framebuffer, 0);
  viewport(rect, height);
  gl->UseProgram(copy_);
  bind(copy_, "picture", 0, picture_);
  gl->Uniform2f(gl->GetUniformLocation(copy_, "size"), static_cast<GLfloat>(rect.w),
                static_cast<GLfloat>(rect.h));
  gl->Uniform2f(gl->GetUniformLocation(copy_, "origin"), static_cast<GLfloat>(rect.x),
                static_cast<GLfloat>(height - rect.y - rect.h));
  gl->DrawArrays(gl_triangle_strip, 0, 4);
}

// Returns the rectangle's rows from the top down as opaque 0xFFRRGGBB, or nothing when there is no
// ready look or the rectangle is empty. It reads the window's framebuffer, whose contents are no
// longer defined once the buffers are swapped, so it belongs between drawing and swapping.
std::vector<uint32_t> GlLook::read(const PixelRect& rect, int height) {
  std::vector<uint32_t> pixels;
  if (!ready_ || rect.w <= 0 || rect.h <= 0)
    return pixels;
  std::vector<uint8_t> rgba(static_cast<size_t>(rect.w) * rect.h * 4);
  gl->BindFramebuffer(gl_framebuffer, 0);
  gl->ReadPixels(rect.x, height - rect.y - rect.h, rect.w, rect.h, gl_rgba, gl_unsigned_byte,
                 rgba.data());
  pixels.resize(static_cast<size_t>(rect.w) * rect.h);
  for (int y = 0; y < rect.h; ++y) {
    // GL delivers the bottom row first: with 400 rows, row 0 of the result comes from row 399 of
    // the data.
    const uint8_t* row = &rgba[static_cast<size_t>(rect.h - 1 - y) * rect.w * 4];
    for (int x = 0; x < rect.w; ++x) {
      const uint8_t* p = row + x * 4;
      // Bytes 10h, 20h, 30h become 0xFF102030; the framebuffer's own alpha is dropped.
      pixels[static_cast<size_t>(y) * rect.w + x] =
          0xFF000000u | uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
    }
  }
  return pixels;
}

std::string GlLook::renderer() const {
  // Gives "" before the first init() has loaded the functions, and also when GL returns no name.
  const unsigned char* name = gl ? gl->GetString(gl_renderer) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : "";
}

}  // namespace window
