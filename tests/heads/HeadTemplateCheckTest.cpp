/*
 * Checks the validation of head templates: sound recipes pass without leaving objects behind, and
 * broken ones are refused with the template, component and field at fault. The tests build a
 * template through the recipe and hand it a function that alters the finished parts, so one case
 * can damage one reference. Check returns the fault as an optional value, while Require throws it
 * as an exception.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "heads/HeadFixture.h"
#include "heads/HeadTemplateCheck.h"

namespace {

class HeadTemplates : public HeadFixture {
  protected:
    // The dress function runs on the parts the recipe has built, so it can add to them or break
    // them. An empty one leaves the recipe's head as it is, and an empty result means no fault.
    std::optional<TemplateFault> CheckDressed(HeadRecipe::Dress dress,
                                              HeadRecipeSettings settings = {}) {
        return HeadTemplateCheck::Check(
            HeadRecipe::MakeTemplate("headTypeC", std::move(settings), std::move(dress)), scene());
    }
    static HeadCollisionHandler& Handler(const HeadParts& parts) {
        return *parts.skull.GetComponent<HeadCollisionHandler>();
    }
};

TEST_F(HeadTemplates, TheRecipesHeadsPassAndTheirCheckBringsNothingToLife) {
    HeadRecipeSettings noColours;
    noColours.colors = {};
    EXPECT_FALSE(CheckDressed({}));
    EXPECT_FALSE(CheckDressed({}, noColours));
    // A released body without a collider is allowed.
    EXPECT_FALSE(CheckDressed([](const HeadParts& parts) {
        SceneObject& ear = parts.scene.CreateObject("Ear", &parts.root.GetTransform());
        Handler(parts).rigidbodies.emplace_back(&ear.AddComponent<RigidBody>());
    }));
    // A frame passes so that a head left over from the checks would have had its chance to show up
    // in the count.
    Frames(1);
    EXPECT_TRUE(All<Head>().empty());
    EXPECT_EQ(scene().Find("TemplateCheck"), nullptr);
}

TEST_F(HeadTemplates, AMissingRequiredReferenceIsRefusedWithTemplateComponentAndField) {
    struct Case {
        std::string component;
        std::string field;
        std::function<void(const HeadParts&)> breakIt;
    };
    // A case breaks a single thing, so the fault reported must be that one. The names in brackets
    // stand for faults that belong to no field: "(object)" for the skull's tag and "(tree)" for a
    // tagged child that cannot be found.
    const std::vector<Case> cases{
        {"Head", "hpBar", [](const HeadParts& p) { p.root.GetComponent<Head>()->hpBar.Reset(); }},
        {"HPBar", "fill", [](const HeadParts& p) { p.bar.GetComponent<HPBar>()->fill.Reset(); }},
        {"HPBar", "object", [](const HeadParts& p) { p.bar.SetActive(true); }},
        {"HeadColorPicker", "colors[1]",
         [](const HeadParts& p) {
             // The default recipe has one colour variant, so the appended null has index 1. The
             // bodies work alike: two come from the recipe and the null is number 2. Changing the
             // recipe's defaults shifts these expected indices.
             p.root.GetComponent<HeadColorPicker>()->colors.emplace_back(nullptr);
         }},
        {"HeadCollisionHandler", "head", [](const HeadParts& p) { Handler(p).head.Reset(); }},
        {"HeadCollisionHandler", "rigidbodies[2]",
         [](const HeadParts& p) { Handler(p).rigidbodies.emplace_back(nullptr); }},
        {"HeadCollisionHandler", "(object)", [](const HeadParts& p) { p.skull.SetTag("Skull"); }},
        {"(tree)", "HeadTrigger",
         [](const HeadParts& p) {
             // The tag is taken from all the skull's children, so that no other child can still
             // satisfy the search.
             for (Transform* child : p.skull.GetTransform().Children()) {
                 child->Object().SetTag("Untagged");
             }
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component + "." + c.field);
        const std::optional<TemplateFault> fault = CheckDressed(c.breakIt);
        ASSERT_TRUE(fault);
        EXPECT_EQ(fault->templateName, "headTypeC");
        EXPECT_EQ(fault->component, c.component);
        EXPECT_EQ(fault->field, c.field);
    }
}

TEST_F(HeadTemplates, RequireRefusesATemplateWithoutAHeadNamingIt) {
    const Template bare("headTypeK", [](Scene& s, Transform* parent) -> SceneObject& {
        return s.CreateObject("Bare", parent);
    });
    try {
        HeadTemplateCheck::Require(bare, scene());
        // FAIL records the failure and returns from the test, so the catch below does not swallow
        // it.
        FAIL() << "a template without a Head was accepted";
    } catch (const TemplateRefused& refused) {
        EXPECT_EQ(refused.Fault().component, "Head");
        EXPECT_NE(std::string(refused.what()).find("'headTypeK'"), std::string::npos);
    }
    EXPECT_NO_THROW(HeadTemplateCheck::Require(HeadRecipe::MakeTemplate("headTypeA", {}), scene()));
}

}  // namespace
