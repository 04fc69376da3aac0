/*
 * Sets a real WindowModel over a ScriptedHost, with a randomly named temporary folder that lasts
 * as long as the fixture. Test pictures are encoded by the program's own codecs, and files are
 * opened by a menu event, as in use.
 */
#include "support/model_fixture.h"

#include "image/bmp_codec.h"
#include "image/jpeg_codec.h"
#include "io/file_io.h"
#include "support/bmp_file.h"

#include <fstream>
#include <random>
#include <sstream>

namespace pix {

ModelFixture::ModelFixture() {
    std::random_device random;
    folder = std::filesystem::temp_directory_path() /
             ("pixmoira-test-" + std::to_string(random()) + std::to_string(random()));
    std::filesystem::create_directories(folder);
    restart();
}

ModelFixture::~ModelFixture() {
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

void ModelFixture::restart() {
    // The new model is built before the old one is destroyed, so both exist for a moment.
    model = std::make_unique<WindowModel>(host, path("Pixmoira.ini"), home);
}

std::string ModelFixture::writeBmp(const std::string& name, int width, int height, int seed) {
    Bitmap bitmap(width, height, PixelFormat::Bgr24);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* pixel = bitmap.row(y) + 3 * x;
            // Values wrap at 256: x = 300 gives blue 44.
            pixel[0] = std::uint8_t(x);
            pixel[1] = std::uint8_t(y);
            pixel[2] = std::uint8_t(seed);
        }
    writeFileAtomically(path(name), test::bmpFile(bitmap));
    return path(name);
}

std::string ModelFixture::writeJpeg(const std::string& name, int width, int height) {
    Bitmap bitmap(width, height, PixelFormat::Bgr24);
    std::fill(bitmap.data(), bitmap.data() + bitmap.byteSize(), std::uint8_t(128));
    writeFileAtomically(path(name), encodeJpeg(bitmap, 90));
    return path(name);
}

std::string ModelFixture::settingsText() const {
    std::ifstream file(path("Pixmoira.ini"), std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

void ModelFixture::open(std::vector<std::string> paths) {
    // The answer is queued before the event, as the dialog takes it during dispatch; answers left
    // over from earlier would be taken first.
    host.openAnswers.push_back(std::move(paths));
    model->dispatch(event::MenuClick{MenuId::Load1});
}

} // namespace pix
