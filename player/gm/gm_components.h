#pragma once
// Makes the debug panel's parts instantiable from its template ("GMTools", "FirstForm",
// "SecondForm", "ThirdForm").
namespace Framework::GM {

void RegisterGMComponents();

}  // namespace Framework::GM
