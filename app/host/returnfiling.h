// The filing the filing feature offers the other features through the host
// (IFeatureHost::Offer): File by internet opens its dialog over the file.
#pragma once

class IKBFile;

class IReturnFiling {
 public:
  virtual ~IReturnFiling() = default;
  // The "File by Internet" dialog over File, owned by the window, shown
  // modally.
  virtual void FileByInternet(IKBFile& file) = 0;
};
