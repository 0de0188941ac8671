// A bounded random driver for the fuzz targets: runs every seed file of a folder, then a given
// number of inputs made from them by random mutation (bit flips, byte changes, insertions,
// deletions, repeats, splices and tokens the formats use), from a fixed random seed so a run can
// be repeated. Usage: fuzz_<name> <inputs> <seed folder> [random seed]
#include <dirent.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "tests/fuzz/fuzz_target.h"

namespace {

using Bytes = std::vector<uint8_t>;

std::vector<Bytes> readSeeds(const std::string& folder) {
  std::vector<Bytes> seeds;
  // A folder that cannot be opened is no error here: it ends in the single empty seed below.
  if (DIR* d = ::opendir(folder.c_str())) {
    std::vector<std::string> names;
    while (dirent* e = ::readdir(d))
      if (e->d_name[0] != '.') names.push_back(e->d_name);
    ::closedir(d);
    // readdir gives names in no fixed order. Seeds are later picked by index, so without the sort
    // the same random seed could give different inputs.
    std::sort(names.begin(), names.end());
    for (const std::string& n : names) {
      std::ifstream f(folder + "/" + n, std::ios::binary);
      seeds.emplace_back(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    }
  }
  // Guarantees at least one seed, which mutate needs because it indexes the list without checking.
  if (seeds.empty()) seeds.emplace_back();
  return seeds;
}

const char* const kTokens[] = {";", "\\", "/", "..", "%2e", "%25", "%", "\r\n", "\n", "\t", " ", "=", "[", "]",
                               "yes", "no", "file:", "version:", "trusted comment: ", "untrusted comment: ",
                               "RWQ", "ED", "\xC0\xAE", "\xEA\xB0\x80", "\xB0\xA1", "\0", "\xFF", "9999999999",
                               "-1", "0", "[Web]\n", "[Database]\n", "[Update]\n", "TypingHost=", "DB_Port="};

Bytes mutate(const std::vector<Bytes>& seeds, std::mt19937_64& rng) {
  // Gives 0 to n - 1, and 0 for n = 0. Insertions pass size + 1 so that the position after the
  // last byte can be chosen too.
  auto pick = [&](size_t n) { return n ? size_t(rng() % n) : 0; };
  Bytes b = seeds[pick(seeds.size())];
  const int rounds = 1 + int(pick(8));
  for (int r = 0; r < rounds; ++r) {
    switch (pick(8)) {
      case 0:
        if (!b.empty()) b[pick(b.size())] ^= uint8_t(1u << pick(8));
        break;
      case 1:
        if (!b.empty()) b[pick(b.size())] = uint8_t(rng());
        break;
      case 2:
        b.insert(b.begin() + long(pick(b.size() + 1)), uint8_t(rng()));
        break;
      case 3:
        if (!b.empty()) {
          const size_t at = pick(b.size());
          // Removes 1 to 16 bytes, cut off at the end: with 8 bytes, at = 5 and a pick of 9, the
          // end is min(8, 15) = 8 and three bytes go.
          b.erase(b.begin() + long(at), b.begin() + long(std::min(b.size(), at + 1 + pick(16))));
        }
        break;
      case 4: {
        const char* t = kTokens[pick(std::size(kTokens))];
        // The "\0" token has a strlen of 0, so it is given length 1 and puts in one zero byte.
        const size_t len = std::strlen(t) ? std::strlen(t) : 1;
        b.insert(b.begin() + long(pick(b.size() + 1)), t, t + len);
        break;
      }
      case 5:
        if (!b.empty() && b.size() < 4096) {
          // at is below the size, so at least one byte remains and len never passes the end: with
          // 10 bytes and at = 8, len is 1 or 2.
          const size_t at = pick(b.size()), len = 1 + pick(std::min<size_t>(64, b.size() - at));
          // Copied out first, because a vector must not insert a range of its own elements.
          const Bytes part(b.begin() + long(at), b.begin() + long(at + len));
          b.insert(b.begin() + long(pick(b.size() + 1)), part.begin(), part.end());
        }
        break;
      case 6: {
        const Bytes& other = seeds[pick(seeds.size())];
        if (!other.empty()) {
          const size_t at = pick(other.size());
          // Keeps a random front part of the input and adds the tail of a seed, which may be the
          // one it started from.
          b.resize(pick(b.size() + 1));
          b.insert(b.end(), other.begin() + long(at), other.end());
        }
        break;
      }
      default:
        for (size_t n = pick(32); n > 0; --n) b.insert(b.begin() + long(pick(b.size() + 1)), uint8_t(rng()));
    }
  }
  // Bounds the size of each input, whatever the rounds have added.
  if (b.size() > 8192) b.resize(8192);
  return b;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <inputs> <seed folder> [random seed]\n", argv[0]);
    return 2;
  }
  // Takes the addresses of argc and argv, so the target may change them; the arguments are read
  // after it.
  LLVMFuzzerInitialize(&argc, &argv);
  // Text that is not a number gives 0, and then only the seeds run.
  const long long count = std::atoll(argv[1]);
  const std::vector<Bytes> seeds = readSeeds(argv[2]);
  std::mt19937_64 rng(argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 20261231);
  // The seeds go in unchanged before any mutation. For an empty one, data() may be null with size
  // 0.
  for (const Bytes& s : seeds) LLVMFuzzerTestOneInput(s.data(), s.size());
  for (long long i = 0; i < count; ++i) {
    const Bytes b = mutate(seeds, rng);
    LLVMFuzzerTestOneInput(b.data(), b.size());
  }
  // Reached only when every call to the target has returned.
  std::printf("%s: %zu seeds and %lld random inputs, no fault\n", argv[0], seeds.size(), count);
  return 0;
}
