/*
 * Checks that a button lacking a required part is refused under its object and field name, while
 * one lacking only its labels passes. Each case takes a complete button from PanelFixture, clears
 * fields and runs both forms of the check: FindFault returns the fault, Require throws it as
 * ButtonRefused.
 */
#include <functional>

#include <gtest/gtest.h>

#include "economy/PanelFixture.h"
#include "economy/PowerUpButtonCheck.h"

namespace {

using PowerUpButtonCheckTest = PanelFixture;

// Pairs a field's name, exactly as the check has to report it, with the code that clears it.
struct Unset {
    const char* field;
    std::function<void(PowerUpButton&)> clear;
};

TEST_F(PowerUpButtonCheckTest, RefusesAButtonMissingAPartNamingTheObjectAndTheField) {
    const Unset cases[] = {
        {"button", [](PowerUpButton& b) { b.button = nullptr; }},
        {"canvasGroup", [](PowerUpButton& b) { b.canvasGroup = nullptr; }},
        {"uninteractable", [](PowerUpButton& b) { b.uninteractable = nullptr; }},
    };
    for (const Unset& c : cases) {
        SCOPED_TRACE(c.field);
        // A fresh button each round keeps the faults apart: only the field cleared next is
        // missing.
        PowerUpButton& button = MakeButton("Broken");
        c.clear(button);
        const std::optional<ButtonFault> fault = PowerUpButtonCheck::FindFault(button);
        ASSERT_TRUE(fault.has_value());
        EXPECT_EQ(fault->object, "Broken");
        EXPECT_EQ(fault->field, c.field);
        try {
            PowerUpButtonCheck::Require(button);
            // Reached only when Require returns normally. An exception of another type is not
            // caught here and fails the case by itself.
            ADD_FAILURE() << "not refused";
        } catch (const ButtonRefused& refused) {
            const std::string message = refused.what();
            EXPECT_NE(message.find("'Broken'"), std::string::npos) << message;
            EXPECT_NE(message.find(std::string("PowerUpButton.") + c.field + " is not set"),
                      std::string::npos)
                << message;
        }
        scene().Destroy(button.Object());
    }
}

TEST_F(PowerUpButtonCheckTest, AcceptsAButtonWithoutItsOptionalLabels) {
    PowerUpButton& button = MakeButton("Plain");
    button.levelText = nullptr;
    button.costText = nullptr;
    EXPECT_FALSE(PowerUpButtonCheck::FindFault(button).has_value());
    EXPECT_NO_THROW(PowerUpButtonCheck::Require(button));
    // What the check guards: greying it out works on what it holds.
    button.SetInteractable(false);
    EXPECT_TRUE(Grey(button));
}

}  // namespace
