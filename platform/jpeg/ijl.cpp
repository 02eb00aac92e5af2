// JPEG decoder interface on libjpeg-turbo: header reading and whole-image decoding into a BGR
// bitmap.
#include "platform/jpeg/ijl.h"

#include "platform/jpeg/picture_file.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>
#include <jerror.h>

// libjpeg reports errors through a callback that must not return. Ours jumps back to the call that
// started the work, so every function between a setjmp below and libjpeg holds only plain data:
// no object with a destructor may be skipped by the jump.
struct IjlErrorManager {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
  IJLERR code;  // what the jump reports
};

struct IjlDecoder {
  jpeg_decompress_struct cinfo;
  IjlErrorManager err;
  jpeg_progress_mgr progress;
  bool created;     // jpeg_create_decompress has run
  FILE* file;       // open while a header has been read and the image not yet decoded
  char* path;       // the file the open session belongs to
  long long work;   // of the scans reached so far, as IJL_MAX_WORK counts it
  int chargedScan;  // the last scan counted in `work`
};

namespace {

[[noreturn]] void Fail(IjlErrorManager* err, IJLERR code) {
  err->code = code;
  std::longjmp(err->jump, 1);
}

[[noreturn]] void OnError(j_common_ptr cinfo) {
  auto* err = reinterpret_cast<IjlErrorManager*>(cinfo->err);
  switch (cinfo->err->msg_code) {
    case JERR_OUT_OF_MEMORY:
      Fail(err, IJL_OUT_OF_MEMORY);
    case JERR_CONVERSION_NOTIMPL:
      Fail(err, IJL_UNSUPPORTED);
    default:
      Fail(err, IJL_BAD_DATA);
  }
}

// Level -1 is a warning about corrupt data (premature end, bad Huffman code, extraneous bytes).
// libjpeg would fill the rest of the picture with gray and carry on; a damaged card file is
// refused instead. Trace messages (level >= 0) are dropped: the decoder writes nothing anywhere.
void OnMessage(j_common_ptr cinfo, int level) {
  if (level < 0) Fail(reinterpret_cast<IjlErrorManager*>(cinfo->err), IJL_BAD_DATA);
}

void OnOutputMessage(j_common_ptr) {}

// The work of the scan the decoder is in, by the rules beside IJL_MAX_WORK.
long long ScanWork(const jpeg_decompress_struct& c) {
  long long blocks = 0;
  for (int i = 0; i < c.comps_in_scan; ++i) {
    blocks += static_cast<long long>(c.cur_comp_info[i]->width_in_blocks) *
              c.cur_comp_info[i]->height_in_blocks;
  }
  long long work = blocks * std::max(c.Se - c.Ss + 1, IJL_BLOCK_WORK);
  if (c.restart_interval > 0) {
    const long long mcus = static_cast<long long>(c.MCUs_per_row) * c.MCU_rows_in_scan;
    work += (mcus + c.restart_interval - 1) / c.restart_interval * IJL_RESTART_WORK;
  }
  return c.arith_code ? work * IJL_ARITHMETIC_WEIGHT : work;
}

// Adds each scan's work once, as the decoder reaches it, and stops the picture past the bounds.
void ChargeScan(IjlDecoder* d) {
  const jpeg_decompress_struct& c = d->cinfo;
  if (c.input_scan_number == d->chargedScan) return;
  d->chargedScan = c.input_scan_number;
  d->work += ScanWork(c);
  if (c.input_scan_number > IJL_MAX_SCANS || d->work > IJL_MAX_WORK) Fail(&d->err, IJL_BAD_DATA);
}

void OnProgress(j_common_ptr cinfo) {
  ChargeScan(static_cast<IjlDecoder*>(cinfo->client_data));
}

// Closes the file of the current session and forgets its header; the decompressor stays reusable.
void EndSession(IjlDecoder* d) {
  if (d->created) jpeg_abort_decompress(&d->cinfo);
  if (d->file) {
    std::fclose(d->file);
    d->file = nullptr;
  }
  std::free(d->path);
  d->path = nullptr;
}

// Called with the jump point set: opens the file and reads its frame header.
void StartSession(IjlDecoder* d, const char* path) {
  if (!d->created) {
    d->cinfo.err = jpeg_std_error(&d->err.pub);
    d->err.pub.error_exit = OnError;
    d->err.pub.emit_message = OnMessage;
    d->err.pub.output_message = OnOutputMessage;
    jpeg_create_decompress(&d->cinfo);
    d->created = true;
    d->progress.progress_monitor = OnProgress;
    d->cinfo.progress = &d->progress;
    d->cinfo.client_data = d;
  }
  d->work = 0;
  d->chargedScan = 0;
  d->path = strdup(path);
  if (!d->path) Fail(&d->err, IJL_OUT_OF_MEMORY);
  d->file = gemino::platform::OpenPictureFile(path);
  if (!d->file) Fail(&d->err, IJL_CANNOT_OPEN_FILE);
  jpeg_stdio_src(&d->cinfo, d->file);
  jpeg_read_header(&d->cinfo, TRUE);
}

void ReportParams(JPEG_CORE_PROPERTIES* props) {
  const jpeg_decompress_struct& c = props->decoder->cinfo;
  props->JPGWidth = static_cast<int>(c.image_width);
  props->JPGHeight = static_cast<int>(c.image_height);
  props->JPGChannels = c.num_components;
  switch (c.jpeg_color_space) {
    case JCS_GRAYSCALE:
      props->JPGColor = IJL_G;
      break;
    case JCS_YCbCr:
      props->JPGColor = IJL_YCBCR;
      break;
    case JCS_RGB:
      props->JPGColor = IJL_RGB;
      break;
    default:
      props->JPGColor = IJL_OTHER;
      break;
  }
}

// The bitmap fields and the stated colour family against what the file holds.
IJLERR CheckBitmap(const JPEG_CORE_PROPERTIES* props) {
  const jpeg_decompress_struct& c = props->decoder->cinfo;
  if (!props->DIBBytes || props->DIBPadBytes < 0 ||
      props->DIBWidth != static_cast<int>(c.image_width) ||
      props->DIBHeight != static_cast<int>(c.image_height)) {
    return IJL_INVALID_ARGUMENT;
  }
  if (props->DIBChannels != 3 || props->DIBColor != IJL_BGR) return IJL_UNSUPPORTED;
  const bool gray = props->JPGColor == IJL_G && c.num_components == 1;
  const bool colour =
      (props->JPGColor == IJL_YCBCR || props->JPGColor == IJL_RGB) && c.num_components == 3;
  return gray || colour ? IJL_OK : IJL_UNSUPPORTED;
}

// Called with the jump point set and the header read: decodes every row straight into the bitmap.
void DecodeWholeImage(JPEG_CORE_PROPERTIES* props) {
  j_decompress_ptr c = &props->decoder->cinfo;
  c->out_color_space = JCS_EXT_BGR;  // gray is replicated into all three bytes
  c->scale_num = 1;
  c->scale_denom = 1;
  // The first scan is in view once the header is read: a picture too costly from its first scan
  // on (any sequential one) is refused before a block is decoded.
  ChargeScan(props->decoder);
  jpeg_start_decompress(c);
  const JDIMENSION height = c->output_height;
  const size_t stride =
      static_cast<size_t>(props->DIBWidth) * 3 + static_cast<size_t>(props->DIBPadBytes);
  auto rows = static_cast<JSAMPARRAY>((*c->mem->alloc_small)(
      reinterpret_cast<j_common_ptr>(c), JPOOL_IMAGE, height * sizeof(JSAMPROW)));
  for (JDIMENSION y = 0; y < height; ++y) {
    rows[y] = props->DIBBytes + y * stride;
    std::memset(rows[y] + static_cast<size_t>(props->DIBWidth) * 3, 0,
                static_cast<size_t>(props->DIBPadBytes));
  }
  while (c->output_scanline < height) {
    jpeg_read_scanlines(c, rows + c->output_scanline, height - c->output_scanline);
  }
  jpeg_finish_decompress(c);
}

}  // namespace

IJLERR ijlInit(JPEG_CORE_PROPERTIES* props) {
  if (!props) return IJL_INVALID_ARGUMENT;
  ijlFree(props);
  props->decoder = static_cast<IjlDecoder*>(std::calloc(1, sizeof(IjlDecoder)));
  return props->decoder ? IJL_OK : IJL_OUT_OF_MEMORY;
}

IJLERR ijlRead(JPEG_CORE_PROPERTIES* props, IJLIOTYPE ioType) {
  if (!props) return IJL_INVALID_ARGUMENT;
  IjlDecoder* d = props->decoder;
  if (!d) return IJL_NOT_INITIALIZED;
  if (!props->JPGFile) return IJL_INVALID_ARGUMENT;
  if (ioType != IJL_JFILE_READPARAMS && ioType != IJL_JFILE_READWHOLEIMAGE)
    return IJL_INVALID_ARGUMENT;

  if (setjmp(d->err.jump)) {
    EndSession(d);
    return d->err.code;
  }
  // A session left open by READPARAMS is continued by READWHOLEIMAGE of the same file; anything
  // else starts afresh.
  const bool resume =
      ioType == IJL_JFILE_READWHOLEIMAGE && d->file && std::strcmp(d->path, props->JPGFile) == 0;
  if (!resume) {
    EndSession(d);
    StartSession(d, props->JPGFile);
  }
  if (ioType == IJL_JFILE_READPARAMS) {
    ReportParams(props);
    return IJL_OK;
  }

  const IJLERR fit = CheckBitmap(props);
  if (fit != IJL_OK) {
    EndSession(d);
    return fit;
  }
  DecodeWholeImage(props);
  EndSession(d);
  return IJL_OK;
}

IJLERR ijlFree(JPEG_CORE_PROPERTIES* props) {
  if (!props) return IJL_INVALID_ARGUMENT;
  if (IjlDecoder* d = props->decoder) {
    EndSession(d);
    if (d->created) jpeg_destroy_decompress(&d->cinfo);
    std::free(d);
    props->decoder = nullptr;
  }
  return IJL_OK;
}
