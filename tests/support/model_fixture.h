#pragma once

#include "app/window_model.h"
#include "support/scripted_host.h"
#include "support/state_setup.h"

#include <filesystem>
#include <memory>
#include <string>

namespace pix {

// A window model over a scripted host, with a fresh folder for the settings file and pictures.
class ModelFixture {
  public:
    ModelFixture();
    ~ModelFixture();

    // Writes a width x height BMP (pixel (x, y) = blue x, green y, red seed) into the folder.
    std::string writeBmp(const std::string& name, int width, int height, int seed = 0);
    // Writes a JPEG of a flat grey picture into the folder.
    std::string writeJpeg(const std::string& name, int width, int height);
    std::string path(const std::string& name) const { return (folder / name).string(); }
    std::string settingsText() const;

    // Opens the files through the open dialog.
    void open(std::vector<std::string> paths);

    // A new model, reading the settings file as it stands.
    void restart();

    std::filesystem::path folder;
    ScriptedHost host;
    std::unique_ptr<WindowModel> model;
    std::string home = "/home/someone/";
};

} // namespace pix
