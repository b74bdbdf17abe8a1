// Only the head of the model definition is read: the base phones come first in both forms.
#include "model_phones.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>

namespace termix::speechrec {
namespace {

constexpr std::size_t kMaxDescription = 1 << 20;
constexpr int32_t kMaxPhones = 4096;
constexpr int32_t kMaxStates = 16;

bool isFiller(const std::string& phone) { return phone.size() > 1 && phone.front() == '+' && phone.back() == '+'; }

void keepSpeechPhones(std::vector<std::string>& phones, const std::string& silence) {
    std::erase_if(phones, [&](const std::string& p) { return p.empty() || p == silence || isFiller(p); });
    std::sort(phones.begin(), phones.end());
    phones.erase(std::unique(phones.begin(), phones.end()), phones.end());
}

// "BMDF", version, description length, description, then n_ciphone, eight counts (n_emit_state
// the second of them), the index of silence, and the n_ciphone names, each ending in NUL. The
// writer's byte order shows in the version (1).
ModelDefinition binaryDefinition(std::istream& in) {
    auto readInt = [&in](bool swap, int32_t& value) {
        unsigned char b[4];
        if (!in.read(reinterpret_cast<char*>(b), 4)) return false;
        value = swap ? int32_t(uint32_t(b[0]) << 24 | uint32_t(b[1]) << 16 | uint32_t(b[2]) << 8 | b[3])
                     : int32_t(uint32_t(b[3]) << 24 | uint32_t(b[2]) << 16 | uint32_t(b[1]) << 8 | b[0]);
        return true;
    };
    int32_t version = 0;
    if (!readInt(false, version)) return {};
    const bool swap = version != 1;
    if (swap) {
        in.seekg(4);
        if (!readInt(true, version) || version != 1) return {};
    }
    int32_t descriptionLength = 0;
    if (!readInt(swap, descriptionLength) || descriptionLength < 0 || std::size_t(descriptionLength) > kMaxDescription)
        return {};
    in.seekg(descriptionLength, std::ios::cur);
    int32_t counts[10];
    for (int32_t& c : counts)
        if (!readInt(swap, c)) return {};
    const int32_t ciphones = counts[0], states = counts[2], silence = counts[9];
    if (ciphones <= 0 || ciphones > kMaxPhones) return {};
    ModelDefinition out;
    for (int32_t i = 0; i < ciphones; ++i) {
        std::string name;
        if (!std::getline(in, name, '\0') || name.size() > 64) return {};
        out.phones.push_back(name);
    }
    const std::string silenceName = silence >= 0 && silence < ciphones ? out.phones[std::size_t(silence)] : "SIL";
    out.basePhones = out.phones;
    out.contextIndependentStates = counts[3] > 0 ? counts[3] : 0;
    keepSpeechPhones(out.phones, silenceName);
    out.emittingStates = states > 0 && states <= kMaxStates ? states : 0;
    return out;
}

// "0.3", the counts ("42 n_base" ...), then one line per phone: "AA - - - n/a 3 9 10 11 N" (its
// transition matrix, its emitting states, N for the final one); the base phones are the rows with
// no context ('-' for left, right and position).
ModelDefinition textDefinition(std::istream& in) {
    ModelDefinition out;
    bool sameStates = true;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string base, left, right, position, attribute, tmat;
        if (!(fields >> base >> left >> right >> position >> attribute >> tmat)) {
            std::istringstream count(line);
            int n = 0;
            std::string what;
            if (count >> n >> what && what == "n_tied_ci_state") out.contextIndependentStates = n;
            continue;
        }
        if (left != "-" || right != "-" || position != "-") {
            if (!out.phones.empty()) break;  // the triphones follow the base phones
            continue;
        }
        int states = 0;
        for (std::string id; fields >> id && id != "N";) ++states;
        if (out.phones.empty() && out.emittingStates == 0) out.emittingStates = states;
        sameStates = sameStates && states == out.emittingStates;
        out.basePhones.push_back(base);
        if (attribute != "filler") out.phones.push_back(base);
    }
    keepSpeechPhones(out.phones, "SIL");
    if (!sameStates || out.emittingStates > kMaxStates) out.emittingStates = 0;
    return out;
}

}  // namespace

ModelDefinition readModelDefinition(const std::string& mdefPath) {
    std::ifstream in(mdefPath, std::ios::binary);
    char magic[4] = {};
    if (!in.read(magic, 4)) return {};
    if (!std::memcmp(magic, "BMDF", 4) || !std::memcmp(magic, "FDMB", 4)) return binaryDefinition(in);
    in.seekg(0);
    std::string version;
    if (!std::getline(in, version) || version.rfind("0.3", 0) != 0) return {};
    return textDefinition(in);
}

}  // namespace termix::speechrec
