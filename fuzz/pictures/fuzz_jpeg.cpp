// libFuzzer target: DibImage::LoadJpeg on arbitrary file contents.
#include "fuzz/pictures/fuzz_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* path = fuzz::WriteInput(".jpg", data, size);
  gemino::DibImage img;
  if (img.LoadJpeg(path)) {
    fuzz::CheckLoaded(img);
  } else if (img.m_bLoaded || img.m_pInfo) {
    std::abort();  // a failed JPEG load leaves the record empty
  }
  return 0;
}
