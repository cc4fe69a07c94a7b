// The record manager's call interface. Every .btw file is a SQLite database holding the file's
// creation layout and its fixed-length records; record locks are OFD locks on a lock
// file beside it.
#pragma once

#include <cstdint>

constexpr int POS_BLOCK_SIZE = 128;

// Operation codes.
enum : uint16_t {
    B_OPEN = 0,
    B_CLOSE = 1,
    B_INSERT = 2,
    B_UPDATE = 3,
    B_DELETE = 4,
    B_GET_EQUAL = 5,
    B_GET_NEXT = 6,
    B_GET_PREVIOUS = 7,
    B_GET_GREATER = 8,
    B_GET_GE = 9,
    B_GET_LESS = 10,
    B_GET_LE = 11,
    B_GET_FIRST = 12,
    B_GET_LAST = 13,
    B_CREATE = 14,
    B_STAT = 15,
    B_BEGIN_TRANS = 19,
    B_END_TRANS = 20,
    B_ABORT_TRANS = 21,
    B_GET_POSITION = 22,
    B_GET_DIRECT = 23,
    B_STOP = 25,
    B_UNLOCK = 27,
    B_RESET = 28,
};

// Lock biases added to a read operation.
enum : uint16_t {
    B_SINGLE_WAIT_LOCK = 100,
    B_SINGLE_NOWAIT_LOCK = 200,
    B_MULTI_WAIT_LOCK = 300,
    B_MULTI_NOWAIT_LOCK = 400,
};

// Statuses.
enum : int16_t {
    B_OK = 0,
    B_INVALID_OPERATION = 1,
    B_IO_ERROR = 2,
    B_FILE_NOT_OPEN = 3,
    B_KEY_NOT_FOUND = 4,
    B_DUPLICATE_KEY = 5,
    B_INVALID_KEY_NUMBER = 6,
    B_DIFFERENT_KEY_NUMBER = 7,
    B_INVALID_POSITIONING = 8,
    B_END_OF_FILE = 9,
    B_MODIFIABLE_KEY_CHANGED = 10,
    B_INVALID_FILE_NAME = 11,
    B_FILE_NOT_FOUND = 12,
    B_PREIMAGE_OPEN_ERROR = 14,
    B_PREIMAGE_IO_ERROR = 15,
    B_DISK_FULL = 18,
    B_DATA_BUFFER_LENGTH = 22,
    B_TRANSACTION_ERROR = 37,
    B_RECORD_MANAGER_INACTIVE = 20,
    B_KEY_BUFFER_TOO_SHORT = 21,
    B_INVALID_PAGE_SIZE = 24,
    B_INVALID_NUMBER_OF_KEYS = 26,
    B_INVALID_KEY_POSITION = 27,
    B_INVALID_RECORD_LENGTH = 28,
    B_INVALID_KEY_LENGTH = 29,
    B_NOT_A_RECORD_FILE = 30,
    B_NO_TRANSACTION = 39,
    B_INVALID_RECORD_ADDRESS = 43,
    B_ACCESS_DENIED = 46,
    B_INVALID_ALT_SEQUENCE = 48,
    B_INVALID_EXTENDED_TYPE = 49,
    B_FILE_EXISTS = 59,
    B_CONFLICT = 80,
    B_LOCK_ERROR = 81,
    B_RECORD_IN_USE = 84,
    B_FILE_IN_USE = 85,
    B_PERMISSION_ERROR = 94,
};

// Key numbers that select a mode of Open, Create and Unlock.
enum : int8_t {
    B_OPEN_NORMAL = 0,
    B_OPEN_READ_ONLY = -2,
    B_OPEN_EXCLUSIVE = -4,
    B_CREATE_NO_REPLACE = -1,
    B_UNLOCK_RECORD = -1, // data buffer: the record's 4-byte position
    B_UNLOCK_ALL = -2,    // every lock of the position block (any key number below -1)
};

// Key flags of a key-segment layout.
enum : uint16_t {
    KF_DUPLICATES = 0x0001,
    KF_MODIFIABLE = 0x0002,
    KF_BINARY = 0x0004,
    KF_SEGMENTED = 0x0010,
    KF_ALT_COLLATE = 0x0020,
    KF_EXTENDED_TYPE = 0x0100,
};

enum : uint8_t {
    KT_STRING = 0,
    KT_ZSTRING = 11,
};

int16_t WBTRVINIT(const char* initString);
int16_t WBTRVSTOP();
int16_t BTRCALL(uint16_t op, void* posBlock, void* dataBuffer, uint16_t* dataLength,
                void* keyBuffer, uint8_t keyLength, int8_t keyNumber);
