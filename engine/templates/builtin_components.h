#pragma once
// The template readers of the engine's own components: Canvas, CanvasGroup, Mask, Image, Text,
// Button, Toggle, ToggleGroup, Slider, InputField, ScrollRect, LoopList, Animator. Registered once, the
// first time a template is built.
namespace engine {

void RegisterEngineComponents();

}  // namespace engine
