#pragma once

#include "content/GameConfig.h"

class TemplateLibrary;

/// Puts the eleven head templates (A to K) and the head slot into the library. Every kind is
/// the same head recipe fed with its kind's numbers, then dressed: a shape, a face and a
/// topping that grow bolder with toughness, so the kinds are told apart at a glance.
void AddHeadTemplates(TemplateLibrary& library, const GameConfig& config);
