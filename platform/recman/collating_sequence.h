// The alternate collating sequence "QEM_S049" that the data files append to their
// layout when a key compares through it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

constexpr std::size_t ACS_SIZE = 265;
constexpr std::size_t ACS_NAME_SIZE = 8;
constexpr uint8_t ACS_SIGNATURE = 0xAC;

// Signature byte, the 8-character name, then one sort weight per code page 1252 byte.
const std::array<uint8_t, ACS_SIZE>& QemS049CollatingSequence();
