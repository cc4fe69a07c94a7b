/*
 * Builds a 265-byte table that sorts letters by alphabet, with each small letter directly after
 * its capital. Letters get their weights first and the remaining bytes take what is left, so the
 * order of the steps fixes the weights. The table is built at the first request and then shared by
 * reference.
 */
#include "platform/recman/collating_sequence.h"

#include <cstring>

namespace {

// Capital before small letter; the umlaut pair directly after its base letter.
void AssignLetterWeights(std::array<uint8_t, 256>& weights, std::array<bool, 256>& assigned) {
    struct Umlaut {
        char base;
        uint8_t capital, small;
    };
    constexpr Umlaut umlauts[] = {{'A', 0xC4, 0xE4}, {'O', 0xD6, 0xF6}, {'U', 0xDC, 0xFC}};
    // The first weights come out as A 0x41, a 0x42, the umlaut pair 0x43 and 0x44, then B 0x45.
    uint8_t weight = 0x41;
    auto give = [&](uint8_t byte) {
        weights[byte] = weight++;
        assigned[byte] = true;
    };
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        give(static_cast<uint8_t>(letter));
        give(static_cast<uint8_t>(letter - 'A' + 'a'));
        for (const Umlaut& umlaut : umlauts) {
            if (umlaut.base == letter) {
                give(umlaut.capital);
                give(umlaut.small);
            }
        }
    }
}

std::array<uint8_t, ACS_SIZE> BuildQemS049() {
    std::array<uint8_t, 256> weights{};
    std::array<bool, 256> assigned{};
    for (int byte = 0; byte <= 0x40; ++byte) {
        weights[byte] = static_cast<uint8_t>(byte);
        assigned[byte] = true;
    }
    AssignLetterWeights(weights, assigned);
    // The 58 letters took 0x41 to 0x7A. The other 133 bytes get 0x7B to 0xFF, so no two bytes
    // share a weight.
    int next = 0x7B;
    for (int byte = 0x41; byte <= 0xFF; ++byte) {
        if (!assigned[byte]) {
            weights[byte] = static_cast<uint8_t>(next++);
        }
    }
    std::array<uint8_t, ACS_SIZE> sequence{};
    sequence[0] = ACS_SIGNATURE;
    std::memcpy(&sequence[1], "QEM_S049", ACS_NAME_SIZE);
    std::memcpy(&sequence[1 + ACS_NAME_SIZE], weights.data(), weights.size());
    return sequence;
}

} // namespace

const std::array<uint8_t, ACS_SIZE>& QemS049CollatingSequence() {
    static const std::array<uint8_t, ACS_SIZE> sequence = BuildQemS049();
    return sequence;
}
