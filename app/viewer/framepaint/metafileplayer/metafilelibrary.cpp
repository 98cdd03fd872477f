// The metafile library's entry point (see app/viewer/framepaint/metafilelibrary.h).
#include <cstring>
#include <limits>

extern "C" {
#include <libwmf/api.h>
#include <libwmf/gd.h>
}

#include "app/viewer/framepaint/metafilelibrary.h"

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
    if (wmf_api_create(&api_, WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG,
                       &options) != wmf_E_None)
      api_ = nullptr;
  }
  ~TWmfSession() {
    if (!api_) return;
    if (open_) wmf_mem_close(api_);
    wmf_api_destroy(api_);
  }
  TWmfSession(const TWmfSession&) = delete;
  TWmfSession& operator=(const TWmfSession&) = delete;

  bool Open(const unsigned char* data, std::size_t size) {
    if (!api_ || size > static_cast<std::size_t>(std::numeric_limits<long>::max())) return false;
    // The library reads the bytes only; its signature asks for a mutable pointer.
    open_ = wmf_mem_open(api_, const_cast<unsigned char*>(data), static_cast<long>(size)) == wmf_E_None;
    return open_;
  }
  wmfAPI* Api() const { return api_; }

 private:
  wmfAPI* api_ = nullptr;
  bool open_ = false;
};

// Counts what reached the caller's sink, so an empty picture is a failure.
struct TCountingSink {
  void* context;
  metafiles::TPngSink sink;
  long written = 0;
};

int PassBytes(void* context, char* buffer, int length) {
  auto* counting = static_cast<TCountingSink*>(context);
  const int taken = counting->sink(counting->context, buffer, length);
  counting->written += taken;
  return taken;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int FiscoraPlayMetafile(const unsigned char* data, std::size_t size,
                                                                          void* context, metafiles::TPngSink sink) {
  if (data == nullptr || size == 0 || sink == nullptr) return 0;
  TWmfSession session;
  if (!session.Open(data, size)) return 0;
  wmfAPI* api = session.Api();
  wmfD_Rect bbox;
  unsigned int width = 0, height = 0;
  if (wmf_scan(api, 0, &bbox) != wmf_E_None) return 0;
  if (wmf_display_size(api, &width, &height, kScreenDpi, kScreenDpi) != wmf_E_None) return 0;
  if (width == 0 || height == 0 || width > kLargestSide || height > kLargestSide) return 0;
  // The picture is drawn as a PNG into memory, handed over through the sink.
  wmf_gd_t* device = WMF_GD_GetData(api);
  if (!(device->flags & WMF_GD_SUPPORTS_PNG)) return 0;
  TCountingSink counting{context, sink};
  device->type = wmf_gd_png;
  device->flags |= WMF_GD_OUTPUT_MEMORY | WMF_GD_OWN_BUFFER;
  device->sink.context = &counting;
  device->sink.function = PassBytes;
  device->bbox = bbox;
  device->width = width;
  device->height = height;
  return wmf_play(api, 0, &bbox) == wmf_E_None && counting.written > 0 ? 1 : 0;
}
