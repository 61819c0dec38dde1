#pragma once

class btCollisionDispatcher;

/// Pairs with a trigger only need to know whether the shapes overlap, not where and how deep:
/// the dispatcher answers them with a distance test of their own and adds them to the step's
/// touches, and keeps its full contact generation for solid pairs. Deep overlaps (a trigger
/// volume around a head's parts) would otherwise cost a penetration-depth search every step.
void UseTriggerTests(btCollisionDispatcher& dispatcher);
