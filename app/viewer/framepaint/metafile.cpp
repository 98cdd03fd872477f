#include "app/viewer/framepaint/metafile.h"

#include <cstring>
#include <limits>

extern "C" {
#include <libwmf/api.h>
#include <libwmf/gd.h>
}

namespace {

constexpr unsigned int kScreenDpi = 96;
constexpr unsigned int kLargestSide = 8192;  // a damaged header cannot ask for a huge bitmap

// The library's session, closed on every path.
class TWmfSession {
 public:
  TWmfSession() {
    wmfAPI_Options options;
    std::memset(&options, 0, sizeof options);
    options.function = wmf_gd_function;
    if (wmf_api_create(&api_, WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG, &options) != wmf_E_None) api_ = nullptr;
  }
  ~TWmfSession() {
    if (!api_) return;
    if (open_) wmf_mem_close(api_);
    wmf_api_destroy(api_);
  }
  TWmfSession(const TWmfSession&) = delete;
  TWmfSession& operator=(const TWmfSession&) = delete;

  bool Open(const std::vector<uint8_t>& data) {
    if (!api_ || data.size() > std::numeric_limits<long>::max()) return false;
    // The library reads the bytes only; its signature asks for a mutable pointer.
    auto* bytes = const_cast<unsigned char*>(data.data());
    open_ = wmf_mem_open(api_, bytes, static_cast<long>(data.size())) == wmf_E_None;
    return open_;
  }
  wmfAPI* Api() const { return api_; }

 private:
  wmfAPI* api_ = nullptr;
  bool open_ = false;
};

int AppendBytes(void* context, char* buffer, int length) {
  auto* out = static_cast<std::vector<uint8_t>*>(context);
  out->insert(out->end(), buffer, buffer + length);
  return length;
}

}  // namespace

bool IsEnhancedMetafile(const std::vector<uint8_t>& data) {
  return data.size() >= 44 && data[0] == 1 && data[1] == 0 && data[2] == 0 && data[3] == 0 &&
         std::memcmp(data.data() + 40, " EMF", 4) == 0;
}

QImage RenderWindowsMetafile(const std::vector<uint8_t>& data) {
  if (data.empty() || IsEnhancedMetafile(data)) return {};
  TWmfSession session;
  if (!session.Open(data)) return {};
  wmfAPI* api = session.Api();
  wmfD_Rect bbox;
  unsigned int width = 0, height = 0;
  if (wmf_scan(api, 0, &bbox) != wmf_E_None) return {};
  if (wmf_display_size(api, &width, &height, kScreenDpi, kScreenDpi) != wmf_E_None) return {};
  if (width == 0 || height == 0 || width > kLargestSide || height > kLargestSide) return {};
  // The picture is drawn as a PNG into memory, handed over through the sink.
  std::vector<uint8_t> png;
  wmf_gd_t* device = WMF_GD_GetData(api);
  if (!(device->flags & WMF_GD_SUPPORTS_PNG)) return {};
  device->type = wmf_gd_png;
  device->flags |= WMF_GD_OUTPUT_MEMORY | WMF_GD_OWN_BUFFER;
  device->sink.context = &png;
  device->sink.function = AppendBytes;
  device->bbox = bbox;
  device->width = width;
  device->height = height;
  if (wmf_play(api, 0, &bbox) != wmf_E_None || png.empty()) return {};
  return QImage::fromData(png.data(), static_cast<int>(png.size()), "PNG");
}
