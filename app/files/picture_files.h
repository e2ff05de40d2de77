#pragma once

// Picture files of the drawing layer's picture objects: read with a size
// limit into one of the nine picture slots, whose file in the work folder
// travels with the diagram.

#include <QImage>
#include <cstdint>
#include <filesystem>
#include <string>

namespace qv::app {

// Results of reading and loading a picture.
enum PictureResult : int32_t {
    kPictureLoaded = 0,
    kPictureTooLarge = -1,
    kNoPictureSlot = -2,
    kNotAPicture = 481,      // not a picture of a kind the program reads
    kMetafilePicture = 482,  // a Windows metafile, which this system does not draw
    kPictureUnreadable = 53,
};

// A picture's largest width and height: 4 inches at 15 twips a pixel.
inline constexpr int32_t kMaxPicturePixels = 5760 / 15;

// Reads a BMP, PNG or ICO file, refusing any other kind and a picture over
// the size limit before it is decoded.
PictureResult ReadPictureFile(const std::filesystem::path& path, QImage& picture);

// Loads the picture into object `object` of the drawing layer: a free slot,
// the picture read and checked first, then copied to the slot's file, drawn
// into the slot's bitmap and shown by the object (its size the picture's),
// and only then the slot it showed before released. Every failure is told
// to the user and leaves the object as it was.
PictureResult LoadPictureFile(const std::filesystem::path& workFolder, const std::string& path, int32_t object);

}  // namespace qv::app
