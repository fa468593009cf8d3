/*
 * Packs and unpacks gzip data in memory with zlib. Gzip falls back to the plain text when zlib
 * fails, so its result may need IsGzip before Gunzip. Gunzip inflates block by block under a size
 * limit and reports why it refused.
 */
#include "app/gzip.h"

#include <zlib.h>

namespace fruitbox {

bool IsGzip(std::string_view bytes) {
  return bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0x1f &&
         static_cast<unsigned char>(bytes[1]) == 0x8b;
}

std::string Gzip(std::string_view text, int level) {
  z_stream stream{};
  // 15 + 16: a gzip wrapper.
  if (deflateInit2(&stream, level, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    return std::string(text);
  // deflateBound gives the most the output can take, so a single deflate with Z_FINISH has room to
  // end the stream.
  std::string out(deflateBound(&stream, static_cast<uLong>(text.size())) + 32, '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  stream.avail_in = static_cast<uInt>(text.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  int status = deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return status == Z_STREAM_END ? out : std::string(text);
}

Inflated Gunzip(std::string_view bytes, std::size_t maxBytes) {
  Inflated result;
  z_stream stream{};
  if (inflateInit2(&stream, 15 + 16) != Z_OK) {
    result.status = Inflated::Status::Damaged;
    return result;
  }
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.avail_in = static_cast<uInt>(bytes.size());
  char buffer[16384];
  int status = Z_OK;
  while (status == Z_OK) {
    stream.next_out = reinterpret_cast<Bytef*>(buffer);
    stream.avail_out = sizeof buffer;
    status = inflate(&stream, Z_NO_FLUSH);
    if (status != Z_OK && status != Z_STREAM_END) break;
    result.text.append(buffer, sizeof buffer - stream.avail_out);
    // Tested after each block, so at most 16384 bytes past the limit are held; exactly maxBytes
    // still passes.
    if (result.text.size() > maxBytes) {
      result.status = Inflated::Status::TooLarge;
      break;
    }
    // All input taken and room left over, but the stream goes on: the data was cut.
    if (status == Z_OK && stream.avail_in == 0 && stream.avail_out != 0) {
      result.status = Inflated::Status::CutOff;
      break;
    }
  }
  // The loop found no fault itself, but the stream may not have ended properly. Bytes after its
  // end are Damaged; Z_BUF_ERROR, as for empty input, means more data was needed and becomes
  // CutOff.
  if (result.status == Inflated::Status::Ok && (status != Z_STREAM_END || stream.avail_in != 0)) {
    result.status = status == Z_BUF_ERROR ? Inflated::Status::CutOff : Inflated::Status::Damaged;
  }
  inflateEnd(&stream);
  if (result.status != Inflated::Status::Ok) result.text.clear();
  return result;
}

}  // namespace fruitbox
