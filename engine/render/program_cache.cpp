#include "engine/render/program_cache.hpp"

#include <fmt/format.h>

#include <system_error>

#include "engine/core/file_write.hpp"
#include "engine/core/log.hpp"

namespace engine {

namespace {

constexpr std::string_view kMagic = "sneakling program 1\n";
// Far past any driver's linked program; an entry beyond it is not read at all.
constexpr std::size_t kMaxEntryBytes = 64u << 20;

// The running hash is a parameter, so a call can continue from the result of an earlier one.
std::uint64_t Fnv1a(std::string_view data, std::uint64_t h = 1469598103934665603ull) {
  for (const unsigned char c : data) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

void PutU64(std::string& out, std::uint64_t v) {
  // Lowest byte first whatever the machine's byte order: 258 is written as 02 01 and six zero
  // bytes.
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xffu));
}

bool GetU64(std::string_view& in, std::uint64_t& v) {
  if (in.size() < 8) return false;
  v = 0;
  // The cast through unsigned char stops bytes above 0x7f from sign-extending into the higher
  // bits.
  for (int i = 0; i < 8; ++i) v |= static_cast<std::uint64_t>(static_cast<unsigned char>(in[static_cast<std::size_t>(i)])) << (8 * i);
  in.remove_prefix(8);
  return true;
}

std::uint64_t Checksum(const std::vector<std::uint8_t>& bytes) {
  return Fnv1a(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace

std::string ProgramCacheKey(const std::vector<std::string_view>& parts) {
  // Two differently seeded hashes make a 128-bit name; the length prefix keeps "ab"+"c"
  // apart from "a"+"bc".
  std::uint64_t a = 1469598103934665603ull, b = 0x9e3779b97f4a7c15ull;
  // The part "ab" is hashed as "2:ab", with each hash carrying on from the part before.
  for (const std::string_view p : parts) {
    const std::string len = fmt::format("{}:", p.size());
    a = Fnv1a(p, Fnv1a(len, a));
    b = Fnv1a(p, Fnv1a(len, b));
  }
  return fmt::format("{:016x}{:016x}", a, b);
}

std::string EncodeProgramBlob(const std::string& key, const ProgramBlob& blob) {
  std::string out(kMagic);
  out += key;
  out.push_back('\n');
  PutU64(out, blob.format);
  PutU64(out, blob.bytes.size());
  PutU64(out, Checksum(blob.bytes));
  out.append(reinterpret_cast<const char*>(blob.bytes.data()), blob.bytes.size());
  return out;
}

std::optional<ProgramBlob> DecodeProgramBlob(const std::string& key, std::string_view in) {
  if (in.substr(0, kMagic.size()) != kMagic) return std::nullopt;
  in.remove_prefix(kMagic.size());
  // The size test comes first, so that in[key.size()] stays within the data.
  if (in.size() < key.size() + 1 || in.substr(0, key.size()) != key || in[key.size()] != '\n') return std::nullopt;
  in.remove_prefix(key.size() + 1);
  std::uint64_t format = 0, size = 0, sum = 0;
  if (!GetU64(in, format) || !GetU64(in, size) || !GetU64(in, sum)) return std::nullopt;
  // The length must match exactly, so both missing and extra bytes reject the entry. The format is
  // stored in 64 bits but has to fit the 32-bit field.
  if (size == 0 || in.size() != size || format > 0xffffffffull) return std::nullopt;
  ProgramBlob blob;
  blob.format = static_cast<std::uint32_t>(format);
  blob.bytes.assign(in.begin(), in.end());
  if (Checksum(blob.bytes) != sum) return std::nullopt;
  return blob;
}

std::optional<ProgramBlob> ProgramCache::Load(const std::string& key) const {
  const FileRead read = ReadFileBounded(PathOf(key), kMaxEntryBytes);
  if (!read.ok()) return std::nullopt;  // a bad entry is compiled afresh and replaced
  return DecodeProgramBlob(key, read.text);
}

void ProgramCache::Store(const std::string& key, const ProgramBlob& blob) const {
  std::error_code ec;
  std::filesystem::create_directories(dir_, ec);
  const std::filesystem::path final = PathOf(key);
  // Whatever is in the entry's place and is no file (a folder, a FIFO, a link to a device)
  // goes, so the entry can be written again.
  const auto status = std::filesystem::symlink_status(final, ec);
  if (!ec && status.type() != std::filesystem::file_type::regular) std::filesystem::remove_all(final, ec);
  if (std::string why = WriteFileWhole(final, EncodeProgramBlob(key, blob)); !why.empty() && !reported_) {
    reported_ = true;
    Log::Warning(fmt::format("shader cache: {}; programs are compiled at every start", why));
  }
}

}  // namespace engine
