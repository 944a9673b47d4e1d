// What an ANSI display can do, as far as drawing the console's cells needs
// to know: the terminal's terminfo entry says it, the page states its own.
#ifndef QUANTORAMICS_CONSOLE_ANSI_ANSI_CAPABILITIES_H_
#define QUANTORAMICS_CONSOLE_ANSI_ANSI_CAPABILITIES_H_

namespace quantoramics {

struct AnsiCapabilities {
  // Sets foreground and background colours, eight at least. Without them no
  // colour is sent: cells that do not look light grey on black are drawn in
  // reverse video, where there is one.
  bool colours = true;
  // Has reverse video.
  bool reverse_video = true;
  // Draws the code page 437 glyphs in UTF-8, and sends keys in UTF-8;
  // otherwise ASCII stand-ins and Latin-1 keys.
  bool utf8 = true;
  // Erasing fills with the current background colour (back-colour erase).
  bool back_colour_erase = false;
  // Erases characters in place (ECH); used only together with bce.
  bool erase_characters = false;
  // Has 16 colours, so bright colours are colours 8 to 15 rather than bold.
  bool sixteen_colours = true;
  // Answers a status request ("Esc [ 5 n") once it has read what came
  // before it, as terminals do; the host then asks it, sparingly, whether
  // the link keeps up with the frames (status_requests.h).
  bool answers_status = false;
};

}  // namespace quantoramics

#endif  // QUANTORAMICS_CONSOLE_ANSI_ANSI_CAPABILITIES_H_
