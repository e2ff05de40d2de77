#pragma once

// Draws an example diagram through the program's own editing calls, as a
// user would with the editor: symbols picked from the shipped libraries,
// line cells, texts, assignments, delays, power points and transformers;
// then saves it with the program's Save. Any step that does not take
// throws, so a broken example never ships.

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "app/symbols/window/symbol_library_window.h"

namespace qv::app {
class Application;
}

namespace qv::datagen {

struct ExampleCell {
    int32_t rung, layer, col;
};

class ExampleError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ExampleBuilder {
public:
    explicit ExampleBuilder(app::Application& app);

    // A new empty diagram, without power points or rung numbers.
    void newDiagram(int32_t rungs, int32_t columns, const std::string& title);

    // A two-wire supply (power type 1) in the two cells; the set's number.
    void supply(const ExampleCell& l1, const ExampleCell& l2);
    // A vertical run of line cells down grid column `col`, rungs first..last.
    void rail(int32_t col, int32_t firstRung, int32_t lastRung);
    // Horizontal line cells of a rung, columns first..last.
    void wire(int32_t rung, int32_t firstCol, int32_t lastCol);
    void line(const ExampleCell& at);

    // The standard library's symbol of that name, with a description when
    // one is given.
    void device(const ExampleCell& at, const std::string& symbol, const std::string& description = {});
    // A contact of the coil (or a multi-position head): placed, then
    // assigned as the assignment dialog stores it (mode 1: delayed).
    void contact(const ExampleCell& coil, const ExampleCell& at, const std::string& symbol, int32_t mode = 0);
    // The positions (bit 0 for position 1) in which a head's contact is
    // operated, as the contact logic dialog stores them; the contacts then
    // show the head's present position.
    void contactPositions(const ExampleCell& head, const ExampleCell& at, int32_t positions);
    // A coil's delays in seconds, as the delay setting dialog stores them.
    void delays(const ExampleCell& coil, float on, float off);
    // The diagram's rung-number symbol in a horizontal cell.
    void rungNumber(int32_t rung, int32_t col);
    // A two-wire control transformer (single primary) down a column with its
    // middle at (rung, col); primary labels H1/H2, secondary X1/X2.
    void transformer(int32_t rung, int32_t col, const std::string& h1, const std::string& h2,
                     const std::string& x1, const std::string& x2);
    // The crossover mark at the right end of horizontal cell (rung, col): the
    // lines cross there without joining.
    void crossover(int32_t rung, int32_t col);
    // A text box of the drawing layer over the cells' rectangle.
    void text(const ExampleCell& topLeft, const ExampleCell& bottomRight, const std::string& text);

    // The program's Save into `path`, the diagram described by `description`.
    void save(const std::filesystem::path& path, const std::string& description);

private:
    app::LibraryPick pick(const std::string& symbol) const;
    app::Application& app_;
};

}  // namespace qv::datagen
