#pragma once
// Shared set-up of the fuzz targets that draw: the files of FuzzFiles.h, a
// headless graphics server (made before the application, so no window opens)
// with the application's input server, and an image manager whose every name
// is one small picture.
#include "umbr/kernel/fuzz/FuzzFiles.h"

#include "umbr/gfx/aGraphServer.h"
#include "umbr/gfx/aImage.h"
#include "umbr/gfx/aImageManagerInterface.h"
#include "umbr/kernel/aApplication.h"
#include "umbr/kernel/aInputServer.h"

#include <memory>
#include <string>

namespace fuzz {

class Graphics : public aImageManagerInterface {
public:
    Graphics()
    {
        Shared();
        m_graph = std::make_unique<aGraphServer>(320, 240, false, false, true, "", 0, false, true);
        m_app = std::make_unique<aApplication>();
        m_app->SetInputServer(std::make_unique<aInputServer>());
        m_image = std::make_unique<aImage>(16, 8);
    }
    ~Graphics() override
    {
        m_image.reset();
        m_app->DeleteInputServer();
        m_app.reset();
        m_graph.reset();
    }

    // Any name but "missing" is the same 16 x 8 picture.
    aImage* GetImage(const std::string& name, const std::string&) override
    {
        return name == "missing" ? nullptr : m_image.get();
    }
    bool HasImage(const std::string& name, const std::string&) override { return name != "missing"; }

    aGraphServer& Graph() { return *m_graph; }

private:
    std::unique_ptr<aGraphServer> m_graph;
    std::unique_ptr<aApplication> m_app;
    std::unique_ptr<aImage> m_image;
};

inline Graphics& SharedGraphics()
{
    static Graphics graphics;
    return graphics;
}

} // namespace fuzz
