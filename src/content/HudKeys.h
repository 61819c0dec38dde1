#pragma once

struct HudLayout;

/// Gives the HUD's controls their keys: Space the tap control, 1 to 4 the upgrade buttons in
/// panel order, M the sound switch, Return NEXT LEVEL. Each press is a press and release at the
/// control's centre (KeyShortcut).
void AddHudKeys(const HudLayout& hud);
