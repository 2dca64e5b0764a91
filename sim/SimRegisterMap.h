#pragma once
// The simulated camera's own register map: what a camera of each family keeps at which address,
// what it holds when switched on and which values it takes. It is written from the camera's side
// and shares nothing with the tool's command and binding tables, so a wrong address or value in
// either shows up as a refused request (a test checks that both describe the same registers).

#include <cstdint>
#include <string>
#include <vector>

#include "protocol/CameraFamily.h"

namespace cam::sim {

enum class RegKind {
    Setting,       // read and written; a write outside `min`..`max` or `codes` is refused
    ReadOnly,      // a measured or fixed value
    Action,        // writing 1 starts something; other values do nothing
    Counter,       // read-only, advances by `step` with every read
    Text,          // 16 registers of text, four bytes each, read-only
    EditableText,  // 16 registers of text that the operator may write
};

// Families a register exists on.
enum FamilyBits : unsigned {
    kMono8KBit = 1,
    kColor8KBit = 2,
    kMono16KBit = 4,
    kAllFamilies = kMono8KBit | kColor8KBit | kMono16KBit,
};

struct SimRegister {
    uint32_t address;
    const char* name;  // the feature's name, as the camera's documentation gives it
    RegKind kind;
    int32_t start = 0;
    int32_t min = 0;  // Setting without codes: the values it takes
    int32_t max = 0;
    std::vector<int32_t> codes = {};  // Setting with a list: the only values it takes
    unsigned families = kAllFamilies;
    bool userSet = false;  // kept in a user set in flash
    int32_t step = 0;      // Counter: how far each read advances it
};

constexpr int kTextRegisters = 16;  // 64 bytes, four per register

// Every register of every family, texts by their first register.
const std::vector<SimRegister>& SimRegisterMap();
// The register at `address` on a camera of `family`, a text's later registers included; null
// when there is none.
const SimRegister* FindSimRegister(uint32_t address, CameraFamily family);
// Address of the register named `name` on a camera of `family`; 0 when it has none.
uint32_t SimAddressOf(const std::string& name, CameraFamily family);
// Whether a write of `value` is one the register takes.
bool AcceptsValue(const SimRegister& reg, int32_t value);
// "8 to 16384", "1, 2, 4" for refusals.
std::string DescribeValues(const SimRegister& reg);

}  // namespace cam::sim
