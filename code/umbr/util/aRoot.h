#pragma once

// The engine's root class: objects deleted through a base pointer.
class aRoot {
public:
    aRoot() = default;
    aRoot(const aRoot&) = default;
    aRoot& operator=(const aRoot&) = default;
    virtual ~aRoot() = default;
};
