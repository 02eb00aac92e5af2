// JPEG decoding on libjpeg-turbo: header reading and whole-picture decoding into a BGR bitmap.
#include "platform/jpeg/jpeg_decoder.h"

#include "platform/jpeg/picture_file.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <new>

#include <jpeglib.h>
#include <jerror.h>

namespace gemino::platform {

namespace {

// libjpeg reports errors through a callback that must not return. Ours jumps back to the call that
// started the work, so every function between a setjmp below and libjpeg holds only plain data:
// no object with a destructor may be skipped by the jump.
struct ErrorManager {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
  JpegError code;  // what the jump reports
};

[[noreturn]] void Fail(ErrorManager* err, JpegError code) {
  err->code = code;
  std::longjmp(err->jump, 1);
}

[[noreturn]] void OnError(j_common_ptr cinfo) {
  auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
  switch (cinfo->err->msg_code) {
    case JERR_OUT_OF_MEMORY:
      Fail(err, JpegError::OutOfMemory);
    case JERR_CONVERSION_NOTIMPL:
      Fail(err, JpegError::Unsupported);
    default:
      Fail(err, JpegError::BadData);
  }
}

// Level -1 is a warning about corrupt data (premature end, bad Huffman code, extraneous bytes).
// libjpeg would fill the rest of the picture with gray and carry on; a damaged card file is
// refused instead. Trace messages (level >= 0) are dropped: the decoder writes nothing anywhere.
void OnMessage(j_common_ptr cinfo, int level) {
  if (level < 0) Fail(reinterpret_cast<ErrorManager*>(cinfo->err), JpegError::BadData);
}

void OnOutputMessage(j_common_ptr) {}

// The work of the scan the decoder is in, by the rules beside kJpegMaxWork.
long long ScanWork(const jpeg_decompress_struct& c) {
  long long blocks = 0;
  for (int i = 0; i < c.comps_in_scan; ++i) {
    blocks += static_cast<long long>(c.cur_comp_info[i]->width_in_blocks) *
              c.cur_comp_info[i]->height_in_blocks;
  }
  long long work = blocks * std::max(c.Se - c.Ss + 1, kJpegBlockWork);
  if (c.restart_interval > 0) {
    const long long mcus = static_cast<long long>(c.MCUs_per_row) * c.MCU_rows_in_scan;
    work += (mcus + c.restart_interval - 1) / c.restart_interval * kJpegRestartWork;
  }
  return c.arith_code ? work * kJpegArithmeticWeight : work;
}

JpegColor ColorOf(const jpeg_decompress_struct& c) {
  switch (c.jpeg_color_space) {
    case JCS_GRAYSCALE:
      return JpegColor::Gray;
    case JCS_YCbCr:
      return JpegColor::YCbCr;
    case JCS_RGB:
      return JpegColor::Rgb;
    default:
      return JpegColor::Other;
  }
}

// The bitmap against the picture, then the picture's colour space against the conversions.
JpegError CheckBitmap(const jpeg_decompress_struct& c, const BgrBitmap& bitmap) {
  if (!bitmap.pixels || bitmap.padBytes < 0 || bitmap.width != static_cast<int>(c.image_width) ||
      bitmap.height != static_cast<int>(c.image_height)) {
    return JpegError::InvalidArgument;
  }
  const JpegColor color = ColorOf(c);
  const bool gray = color == JpegColor::Gray && c.num_components == 1;
  const bool colour =
      (color == JpegColor::YCbCr || color == JpegColor::Rgb) && c.num_components == 3;
  return gray || colour ? JpegError::None : JpegError::Unsupported;
}

}  // namespace

// Plain data only, for the jumps: made zeroed by the first Open, released by the destructor.
struct JpegDecoder::State {
  jpeg_decompress_struct cinfo;
  ErrorManager err;
  jpeg_progress_mgr progress;
  bool created;     // jpeg_create_decompress has run
  FILE* file;       // open from a header read until the picture is decoded or given up
  long long work;   // of the scans reached so far, as kJpegMaxWork counts it
  int chargedScan;  // the last scan counted in `work`

  // Adds each scan's work once, as the decoder reaches it, and stops the picture past the bounds.
  void ChargeScan() {
    if (cinfo.input_scan_number == chargedScan) return;
    chargedScan = cinfo.input_scan_number;
    work += ScanWork(cinfo);
    if (cinfo.input_scan_number > kJpegMaxScans || work > kJpegMaxWork) {
      Fail(&err, JpegError::BadData);
    }
  }

  static void OnProgress(j_common_ptr c) { static_cast<State*>(c->client_data)->ChargeScan(); }

  // Closes the file and forgets its header; the decompressor stays for the next file.
  void End() {
    if (created) jpeg_abort_decompress(&cinfo);
    if (file) {
      std::fclose(file);
      file = nullptr;
    }
  }

  // Called with the jump point set: opens the file and reads its frame header.
  void Start(const char* path) {
    if (!created) {
      cinfo.err = jpeg_std_error(&err.pub);
      err.pub.error_exit = OnError;
      err.pub.emit_message = OnMessage;
      err.pub.output_message = OnOutputMessage;
      jpeg_create_decompress(&cinfo);
      created = true;
      progress.progress_monitor = OnProgress;
      cinfo.progress = &progress;
      cinfo.client_data = this;
    }
    work = 0;
    chargedScan = 0;
    file = OpenPictureFile(path);
    if (!file) Fail(&err, JpegError::CannotOpenFile);
    jpeg_stdio_src(&cinfo, file);
    jpeg_read_header(&cinfo, TRUE);
  }

  // Called with the jump point set and the header read: decodes every row straight into the
  // bitmap.
  void DecodeWhole(const BgrBitmap& bitmap) {
    j_decompress_ptr c = &cinfo;
    c->out_color_space = JCS_EXT_BGR;  // gray is replicated into all three bytes
    c->scale_num = 1;
    c->scale_denom = 1;
    // The first scan is in view once the header is read: a picture too costly from its first
    // scan on (any sequential one) is refused before a block is decoded.
    ChargeScan();
    jpeg_start_decompress(c);
    const JDIMENSION height = c->output_height;
    const size_t pixelBytes = static_cast<size_t>(bitmap.width) * 3;
    const size_t stride = pixelBytes + static_cast<size_t>(bitmap.padBytes);
    auto rows = static_cast<JSAMPARRAY>((*c->mem->alloc_small)(
        reinterpret_cast<j_common_ptr>(c), JPOOL_IMAGE, height * sizeof(JSAMPROW)));
    for (JDIMENSION y = 0; y < height; ++y) {
      rows[y] = bitmap.pixels + y * stride;
      std::memset(rows[y] + pixelBytes, 0, static_cast<size_t>(bitmap.padBytes));
    }
    while (c->output_scanline < height) {
      jpeg_read_scanlines(c, rows + c->output_scanline, height - c->output_scanline);
    }
    jpeg_finish_decompress(c);
  }
};

JpegDecoder::JpegDecoder() = default;

JpegDecoder::~JpegDecoder() {
  if (!m_state) return;
  m_state->End();
  if (m_state->created) jpeg_destroy_decompress(&m_state->cinfo);
}

JpegError JpegDecoder::Open(const char* path, JpegInfo& info) {
  if (m_state) m_state->End();
  if (!path) return JpegError::InvalidArgument;
  if (!m_state) {
    m_state.reset(new (std::nothrow) State{});
    if (!m_state) return JpegError::OutOfMemory;
  }
  State* s = m_state.get();
  if (setjmp(s->err.jump)) {
    s->End();
    return s->err.code;
  }
  s->Start(path);
  const jpeg_decompress_struct& c = s->cinfo;
  info.width = static_cast<int>(c.image_width);
  info.height = static_cast<int>(c.image_height);
  info.channels = c.num_components;
  info.color = ColorOf(c);
  return JpegError::None;
}

JpegError JpegDecoder::Decode(const BgrBitmap& bitmap) {
  State* s = m_state.get();
  if (!s || !s->file) return JpegError::InvalidArgument;
  if (setjmp(s->err.jump)) {
    s->End();
    return s->err.code;
  }
  const JpegError fit = CheckBitmap(s->cinfo, bitmap);
  if (fit != JpegError::None) {
    s->End();
    return fit;
  }
  s->DecodeWhole(bitmap);
  s->End();
  return JpegError::None;
}

}  // namespace gemino::platform
