#pragma once
// Flags of an older sound button design. Nothing in the game sets them; they
// are kept because the old sound button still reads and toggles them.

namespace kovalane {

class StaticVariables {
public:
    StaticVariables() = delete;
    static bool soundOff;
    static bool tilting;
};

}  // namespace kovalane
