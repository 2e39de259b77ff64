#pragma once
// The base of feature models. Models are created by their controllers and read their
// configuration rows when constructed.
namespace Framework {

class BaseModel {
public:
    virtual ~BaseModel() = default;
    virtual void SetModelToControl() = 0;
};

}  // namespace Framework
