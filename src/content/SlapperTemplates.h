#pragma once

#include "content/GameConfig.h"

class TemplateLibrary;

/// Puts the seven slapper templates into the library, built from primitives so each reads as
/// what it is: an open hand and a side kick that swing along with the rotor (their hitting
/// part hangs on a joint and gives under a slap), a kick from above, and a frying pan, a bat,
/// a shovel and a sledge hammer that come down on the heads from above.
///
/// Each slapper's root stands at the rotor's axis with its reach along +z; the rotor carries it
/// toward +x. Hitting colliders carry a SlapCollisionHandler, arming volumes a SlapTrigger;
/// every collider of a top-down slapper is a box.
void AddSlapperTemplates(TemplateLibrary& library, const GameConfig& config);
