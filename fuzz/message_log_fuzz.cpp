// Arbitrary bytes as a message-log record stream and as texts on a binary file channel: every
// read fails cleanly or succeeds, never reads outside the file, never allocates what a damaged
// count claims.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "types/log/log_message.h"
#include "types/storage/binary_file_channel.h"

namespace {

const std::string& scratchFile() {
  static const std::string path =
      (std::filesystem::temp_directory_path() / ("message-log-fuzz-" + std::to_string(getpid())))
          .string();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& path = scratchFile();
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  TypesDll::ORBFileID file;
  if (!file.Open(path.c_str(), TypesDll::ORBFileID::ReadOnly)) return 0;
  TypesDll::Log::ORBMessage record;
  int records = 0;
  while (records < 64 && record.Load(file)) ++records;
  file.Close();

  // The same bytes as a sequence of texts of every kind, chosen by the first byte.
  if (!file.Open(path.c_str(), TypesDll::ORBFileID::ReadOnly)) return 0;
  const unsigned kinds = size > 0 ? data[0] : 0;
  for (int i = 0; i < 8; ++i) {
    bool read = false;
    switch ((kinds >> (i % 4 * 2)) & 3) {
      case 0: { std::string text; read = file.Read(text); break; }
      case 1: { std::wstring text; read = file.Read(text); break; }
      case 2: { std::shared_ptr<char> text; read = file.Read(text); if (read && !text) __builtin_trap(); break; }
      case 3: { std::shared_ptr<wchar_t> text; read = file.Read(text); if (read && !text) __builtin_trap(); break; }
    }
    if (!read) break;
  }
  file.Close();
  std::remove(path.c_str());
  return 0;
}
