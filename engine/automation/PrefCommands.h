#pragma once

namespace engine {

class Driver;

// {"cmd":"pref","key":"Balance"}: what the installed preference store holds under the key, as
// the next launch would read it: {"exists":true,"type":"int","value":120}, or "exists":false.
void RegisterPrefCommands(Driver& driver);

}  // namespace engine
