#pragma once
#include <string>

class aImage;

// What graphics classes need of the image list manager (aImageManager, in the
// resources library, which depends on this one): images by name and group.
class aImageManagerInterface {
public:
    virtual ~aImageManagerInterface() = default;
    // The registered image, or null (the manager logs the missing name).
    virtual aImage* GetImage(const std::string& name, const std::string& group) = 0;
    // Whether the image is registered, without a log line.
    virtual bool HasImage(const std::string& name, const std::string& group) = 0;
};
