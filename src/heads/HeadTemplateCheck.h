#pragma once

#include <optional>
#include <stdexcept>
#include <string>

class Scene;
class SceneObject;
class Template;

/// An authoring fault of a template: which template, which component, which field.
struct TemplateFault {
    std::string templateName;
    std::string component;
    std::string field;
    std::string problem;  ///< e.g. "is not set"

    std::string Message() const;
};

/// Thrown when a template with an authoring fault is refused.
class TemplateRefused : public std::runtime_error {
  public:
    explicit TemplateRefused(TemplateFault fault)
        : std::runtime_error(fault.Message()), fault_(std::move(fault)) {}
    const TemplateFault& Fault() const { return fault_; }

  private:
    TemplateFault fault_;
};

/// What every head template must hold for the head, its bar and its hit response to work.
/// References that may be absent stay allowed: an empty colour list, a released body without a
/// collider.
namespace HeadTemplateCheck {
/// The first fault of a built head tree (templateName left empty), or none.
std::optional<TemplateFault> FindFault(const SceneObject& root);
/// Builds `candidate` once under a hidden holder (no component comes to life), looks for a
/// fault, and removes the trial tree at the end of the frame.
std::optional<TemplateFault> Check(const Template& candidate, Scene& scene);
/// Check, throwing TemplateRefused on a fault.
void Require(const Template& candidate, Scene& scene);
}  // namespace HeadTemplateCheck
