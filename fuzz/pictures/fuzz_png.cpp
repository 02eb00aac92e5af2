// libFuzzer target: DibImage::LoadPng on arbitrary file contents.
#include "fuzz/pictures/fuzz_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* path = fuzz::WriteInput(".png", data, size);
  gemino::DibImage img;
  if (img.LoadPng(path)) fuzz::CheckLoaded(img);
  return 0;
}
