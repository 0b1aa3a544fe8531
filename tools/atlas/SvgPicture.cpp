/*
 * Draws SVG files into boxes of a picture in memory, saves pictures as PNG, and measures how far a
 * decoded texture is from a freshly drawn one. Cairo works directly on the picture's pixel vector,
 * so nothing is copied back after drawing, and several DrawSvg calls can fill one picture. Cairo
 * and librsvg objects are held by unique_ptr, which releases them on the early error returns as
 * well.
 */
#include "tools/atlas/SvgPicture.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <system_error>

namespace quor::atlas {
namespace {

struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
struct ContextDeleter {
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};
using ContextPtr = std::unique_ptr<cairo_t, ContextDeleter>;
struct HandleDeleter {
  void operator()(RsvgHandle* h) const { g_object_unref(h); }
};
using HandlePtr = std::unique_ptr<RsvgHandle, HandleDeleter>;

// A surface over the picture's own pixels; the picture must outlive it.
SurfacePtr SurfaceOver(Picture& picture) {
  // For ARGB32 this is four bytes times the width, which matches the gapless rows of Picture. A
  // format with padded rows would need another pixel layout.
  const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, picture.width);
  return SurfacePtr(cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(picture.pixels.data()),
                                                        CAIRO_FORMAT_ARGB32, picture.width, picture.height,
                                                        stride));
}

// Copies the message and then frees the error, so the caller must not touch it afterwards.
std::string TakeMessage(GError* error) {
  std::string message = error ? error->message : "unknown error";
  if (error) g_error_free(error);
  return message;
}

}  // namespace

bool DrawSvg(const std::filesystem::path& source, const std::string& css, Picture& into, int x, int y,
             int width, int height, std::string& error) {
  GError* gerror = nullptr;
  HandlePtr handle(rsvg_handle_new_from_file(source.c_str(), &gerror));
  if (!handle) {
    error = source.string() + ": " + TakeMessage(gerror);
    return false;
  }
  if (!css.empty() && !rsvg_handle_set_stylesheet(handle.get(), reinterpret_cast<const guint8*>(css.data()),
                                                  css.size(), &gerror)) {
    error = source.string() + ": style sheet: " + TakeMessage(gerror);
    return false;
  }
  SurfacePtr surface = SurfaceOver(into);
  ContextPtr cr(cairo_create(surface.get()));
  // The clip keeps the drawing inside its box, so shapes reaching beyond it cannot paint over
  // neighbours already in the picture.
  cairo_rectangle(cr.get(), x, y, width, height);
  cairo_clip(cr.get());
  const RsvgRectangle viewport{static_cast<double>(x), static_cast<double>(y), static_cast<double>(width),
                               static_cast<double>(height)};
  const bool drawn = rsvg_handle_render_document(handle.get(), cr.get(), &viewport, &gerror);
  // Cairo may hold back drawing until a flush; the pixel vector is read directly afterwards, so it
  // must be up to date.
  cairo_surface_flush(surface.get());
  if (!drawn) {
    error = source.string() + ": " + TakeMessage(gerror);
    return false;
  }
  return true;
}

bool WritePng(const Picture& picture, const std::filesystem::path& file, std::string& error) {
  Picture copy = picture;  // cairo wants writable pixels even to read them
  SurfacePtr surface = SurfaceOver(copy);
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  // The temporary file sits beside the target, so the rename stays within one file system and a
  // failed write leaves the old picture in place.
  const std::filesystem::path temporary = file.string() + ".part";
  if (cairo_surface_write_to_png(surface.get(), temporary.c_str()) != CAIRO_STATUS_SUCCESS) {
    error = "cannot write " + temporary.string();
    std::filesystem::remove(temporary, ec);
    return false;
  }
  std::filesystem::rename(temporary, file, ec);
  if (ec) {
    error = "cannot move " + temporary.string() + " into place: " + ec.message();
    return false;
  }
  return true;
}

// Also gives -1 when the texture holds no pixels. Otherwise the result lies between 0 and 255, and
// the texture must have four bytes a pixel in the order red, green, blue, alpha.
int LargestDifference(const Picture& picture, const eng::Texture& texture) {
  if (picture.width != texture.width() || picture.height != texture.height() || !texture.hasPixels()) return -1;
  const std::vector<uint8_t>& rgba = texture.pixels();
  int largest = 0;
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) {
      const uint32_t argb = picture.pixels[static_cast<size_t>(y) * static_cast<size_t>(picture.width) + static_cast<size_t>(x)];
      // Texture rows run from the bottom; its colours are straight, the picture's premultiplied.
      const size_t at = (static_cast<size_t>(picture.height - 1 - y) * static_cast<size_t>(picture.width) +
                         static_cast<size_t>(x)) * 4;
      const int alpha = rgba[at + 3];
      // Multiplying by alpha makes the colour of fully transparent pixels irrelevant, as each
      // becomes 0. The division rounds down: 201 at alpha 128 gives 25728 / 255 = 100, where the
      // drawn picture may hold 101, so a small difference can be mere rounding.
      const int shipped[4] = {rgba[at] * alpha / 255, rgba[at + 1] * alpha / 255, rgba[at + 2] * alpha / 255, alpha};
      const int fresh[4] = {static_cast<int>((argb >> 16) & 0xFF), static_cast<int>((argb >> 8) & 0xFF),
                            static_cast<int>(argb & 0xFF), static_cast<int>(argb >> 24)};
      for (int c = 0; c < 4; ++c) largest = std::max(largest, std::abs(shipped[c] - fresh[c]));
    }
  return largest;
}

}  // namespace quor::atlas
