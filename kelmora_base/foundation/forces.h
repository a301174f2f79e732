#pragma once

namespace kelmora {

// Force functions along one coordinate axis, on the body at a from the body at b; positive
// towards higher coordinates. Coincident bodies feel no force.

// A spring of the rest length between them: stretched it pulls a towards b with stretch_k per
// unit of extension, compressed it pushes a away with compress_k.
double spring_attraction(double a, double b, double rest_length, double stretch_k, double compress_k);

// charge / d^2 along the direction from a to b, d the distance between them.
double electrical_repulsion(double a, double b, double charge);

} // namespace kelmora
