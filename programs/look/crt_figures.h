// The figures of the CRT look: a 14-inch VGA colour monitor of 1993 showing mode 13h. Each is
// derived in docs/crt.md. The page's WebGL shader carries the same numbers in
// programs/web/page_crt.js; a test holds the two equal.
#pragma once

namespace look {

// The electron gun's light for a drive of 0-1 is drive^2.45 (the 2.4-2.5 measured for the
// colour CRTs of the time). Light adds on the screen, so the beam's spread, the lines' overlap
// and the glow are summed in light and turned back into a drive with the same exponent: a flat
// area keeps exactly the colour the palette gave.
constexpr double gun_gamma = 2.45;

// Mode 13h is double scanned: 200 rows drawn as 400 lines at 70 Hz.
constexpr int lines_per_row = 2;

// The spot's vertical profile, a Gaussian of this standard deviation in line pitches, grows with
// the beam current: a dark line is thin with dark gaps between lines, a bright one blooms until
// it meets its neighbours. Each channel's spot follows its own gun's light (the beam current).
// A dark spot of 0.30 keeps a dark colour's lines apart yet leaves a one-pixel dark detail beside
// a bright one its own light, and mid-tones' lines no deeper than the eye finds on such a tube.
constexpr double spot_sigma_dark = 0.30;
constexpr double spot_sigma_bright = 0.50;

// Along a row the beam's spot is wider than the dot clock's steps allow to stay sharp: each
// pixel's edge is a ramp this many source pixels to each side of it (a smoothstep), so that
// neighbours in a row meet without a seam and a lone pixel keeps its full level at its centre.
constexpr double spread_half_width = 0.25;

// An aperture grille: vertical red, green and blue stripes, one output pixel each, so a triad is
// 3 output pixels wide. A stripe passes its own colour at mask_lit and the others at mask_dim;
// (lit + 2 dim) / 3 = 1 keeps a flat area's level. Below this many output pixels a VGA pixel the
// stripes are no finer than the picture and the mask is left off.
constexpr int mask_pitch = 3;
constexpr double mask_lit = 1.30;
constexpr double mask_dim = 0.85;
constexpr double mask_min_scale = 3.0;

// Halation: light scattered in the faceplate glass. A wide, faint Gaussian (standard deviation
// in source pixel widths) takes this share of each pixel's light; it lifts only what lies near
// something bright, and a large black area stays black.
constexpr double glow_share = 0.025;
constexpr double glow_sigma = 1.2;
// How far the glow's kernel reaches, in source pixels each way (past 4 sigma its taps are nil).
constexpr int glow_radius = 5;

// Mode 13h's pixels are 1.2 times as tall as wide on a 4:3 screen: the same spread on the glass
// is fewer rows than columns.
constexpr double pixel_aspect = 1.2;

}  // namespace look
