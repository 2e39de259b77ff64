#pragma once
// Template readers of the shared widgets and dialogs: ButtonContinuity, Carousel, LoopListView3,
// UITime, Shake, TouchMove, UIOnPoint, UIClickEffect and the dialog windows. Fields that point
// at another node of the template give its path from the template's root.
namespace Framework {

void RegisterWidgetComponents();
// The shared dialog windows: UIMessageBoxView, UIToolTipView, UIDescription.
void RegisterDialogWindows();

}  // namespace Framework
