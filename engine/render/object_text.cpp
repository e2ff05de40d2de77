/*
 * Draws one wrapped text in a font built for that call alone. The font, text colour and background
 * mode are put on the device context, DRAWDESCRIPTIONTEXT lays the text out in the box, and the
 * three old values go back last.
 */
#include "engine/render/object_text.h"

#include "engine/render/render_access.h"
#include "engine/rungcore/render_texts.h"
#include "engine/store/text_array.h"
#include "engine/store/window_state.h"

namespace rungcore::render {

void drawObjectText(int32_t hDC, const std::string& text, const ObjectText& how, const RUNGCORE_RECT& box) {
    DeviceContext* dc = dcOf(hDC);
    // Leaves before the device context is touched, so nothing needs giving back.
    if (!dc || text.empty()) return;
    qv::gfx::Font font;
    font.face = store::trimBlanks(how.face);
    font.height = how.fontHeight;
    // Flags of 0x30, say, give weight 700 and italic without underline.
    font.weight = (how.fontFlags & 0x10) ? 700 : 400;
    font.italic = (how.fontFlags & 0x20) != 0;
    font.underline = (how.fontFlags & 0x40) != 0;
    const qv::gfx::Font oldFont = dc->setFont(font);
    const auto oldColour = dc->setTextColour(static_cast<uint32_t>(how.colour));
    const auto oldMode = dc->setBackgroundMode(qv::gfx::BackgroundMode::Transparent);
    DRAWDESCRIPTIONTEXT(hDC, store::windows().formatTextWindows[0], text.c_str(), how.lineHeight, box.Left, box.Top,
                        box.Right, box.Bottom, how.alignment);
    dc->setBackgroundMode(oldMode);
    dc->setTextColour(oldColour);
    dc->setFont(oldFont);
}

}  // namespace rungcore::render
