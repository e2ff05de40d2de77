#pragma once

// The example diagrams shipped in the data folder's "Examples" folder.

#include <filesystem>
#include <string>
#include <vector>

namespace qv::datagen {

class ExampleBuilder;

struct ExampleDiagram {
    std::string fileName;
    std::string description;
    void (*draw)(ExampleBuilder&);
};

const std::vector<ExampleDiagram>& exampleDiagrams();

}  // namespace qv::datagen
