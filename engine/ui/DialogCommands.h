#pragma once

namespace engine {

class Driver;
class World;

// {"cmd":"dialogs"}: every open window of the interface, topmost first. A window is a root
// screen canvas that is drawn and takes the pointer and has at least one control (something a
// click reaches): the dialogs, the heads-up panels, an advert's close button. For each control:
// its path, its rectangle and centre in render pixels (bottom-left, y up), what the topmost
// graphic at the centre is, and whether a tap there reaches this control.
void RegisterDialogCommands(Driver& driver, World& world);

}  // namespace engine
