// Opening the files the program reads: only regular files of a bounded size, and without ever
// waiting.
#pragma once

#include <string>

namespace gemino {

enum class FileRead {
  Read,        // the whole file is in hand
  Missing,     // nothing has that name
  NotRegular,  // a named pipe, a device, a socket or a folder
  TooLarge,    // longer than the bound given
  Failed,      // it could not be opened or read; the error number says why
};

// Opens `path` for reading and returns its descriptor, or -1 with the reason in `outcome` (and the
// error number in `error` where there is one). The descriptor reads as an ordinary blocking file.
int OpenRegularFile(const char* path, long long maxBytes, FileRead* outcome = nullptr,
                    int* error = nullptr);

// Reads the whole of `path` into `bytes`; anything but FileRead::Read leaves `bytes` empty.
FileRead ReadRegularFile(const char* path, long long maxBytes, std::string& bytes,
                         int* error = nullptr);

// True when nothing has the name `path` or it is a regular file (a link is looked at, not
// followed).
bool IsRegularOrMissing(const char* path);

}  // namespace gemino
