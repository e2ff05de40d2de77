#pragma once

// Picture files of the picture objects of the drawing layer and the legend:
// read with a size limit into one of the nine picture slots, whose file in
// the work folder travels with the diagram or the legend.

#include <QImage>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace qv::app {

// Results of reading and loading a picture.
enum PictureResult : int32_t {
    kPictureLoaded = 0,
    kPictureTooLarge = -1,
    kNoPictureSlot = -2,
    kNotAPicture = 481,      // not a picture of a kind the program reads
    kMetafilePicture = 482,  // a Windows metafile, which this system does not draw
    kPictureDamaged = 483,   // shorter than its own header says, or far longer
    kPictureUnreadable = 53,
};

// A picture's largest width and height: 4 inches at 15 twips a pixel.
inline constexpr int32_t kMaxPicturePixels = 5760 / 15;
// A picture file of 4 by 4 inches needs far less; a larger file is refused
// before it is decoded.
inline constexpr size_t kMaxPictureFileBytes = size_t{8} << 20;

// Decodes a BMP, PNG or ICO picture from its file's bytes, refusing any
// other kind, a picture over the size limit before it is decoded, a bitmap
// whose pixels the bytes do not hold, and a PNG whose pixel data unpacks to
// far more than its size needs.
PictureResult DecodePicture(std::span<const uint8_t> bytes, QImage& picture);

// Reads and decodes a picture file; `bytes` (when given) gets the file.
PictureResult ReadPictureFile(const std::filesystem::path& path, QImage& picture,
                              std::vector<uint8_t>* bytes = nullptr);

// Loads the picture into object `object` of the drawing layer: a free slot,
// the picture read and checked first, then written to the slot's file
// (through a temporary file), drawn into the slot's bitmap and shown by the
// object (its size the picture's), and only then the slot it showed before
// released. Every failure is told to the user and leaves the object and
// every slot as they were.
PictureResult LoadPictureFile(const std::filesystem::path& workFolder, const std::string& path, int32_t object);

// Draws the picture file into the slot's bitmap (after a diagram, legend or
// copy file brought the slot files back). A missing file or one that is no
// picture leaves the slot as it was, silently.
void LoadBitmapIntoSlot(const std::string& path, int32_t slot);

}  // namespace qv::app
