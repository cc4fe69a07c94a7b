// Key values and their order-preserving encoding: the encoded bytes of two key values compare
// with memcmp as the values compare under the key's segment rules.
#pragma once

#include "platform/recman/file_layout.h"

#include <cstdint>
#include <string>

// The key's value as the record holds it: its segments' bytes one after the other.
void AppendKeyValue(const KeyDefinition& key, const uint8_t* record, std::string& out);

// Encodes a key value (key.valueLength bytes) into exactly key.valueLength bytes. weights is
// the file's collating table, used by segments that compare through it.
void AppendEncodedKey(const KeyDefinition& key, const uint8_t* weights, const uint8_t* value,
                      std::string& out);
