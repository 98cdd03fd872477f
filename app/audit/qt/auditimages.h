// The 16x16 audit images: one per category (0 to 19), and images 20 to 23
// drawn over a category's image as the review-mark overlays 0 to 3.
#pragma once

#include <QPixmap>
#include <cstdint>
#include <vector>

inline constexpr int kAuditImageSize = 16;
// The first image that serves as an overlay.
inline constexpr int kFirstOverlayImage = 20;
inline constexpr int kOverlayCount = 4;

class TAuditImageList {
 public:
  TAuditImageList();

  int Width() const { return kAuditImageSize; }
  // The category's image with the overlay (-1 for none) drawn over it.
  QPixmap Image(std::uint8_t category, int overlay) const;

 private:
  std::vector<QPixmap> images_;
};
