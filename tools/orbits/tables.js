// The planet table of the sphere and the body table of the solar-system model, with their
// numbers as the programs carry them. Row 3 of the planet table is the earth's orbit but
// wears the sun's labels, hence its English name and radius.
'use strict';

const planetRows = [
    ['月球', 'Moon', 1.738, 27.32, 45, 107, 27.32],
    ['水星', 'Mercury', 2.44, 87.97, 281.02, 61.45, 58.65],
    ['金星', 'Venus', 6.052, 224.7, 272.78, 247.21, 243.02],
    ['地球', 'Sun', 66.378, 365.256, 0, 90, 0.9973],
    ['火星', 'Mars', 3.397, 686.98, 317.68, 52.88, 1.026],
    ['木星', 'Jupiter', 71.492, 4332, 268.05, 64.49, 0.414],
    ['土星', 'Saturn', 60.492, 10760, 40.66, 83.52, 0.444],
    ['天王星', 'Uranus', 25.56, 30685, 257.43, 164.5, 0.718],
    ['海王星', 'Neptune', 24.764, 60149, 295.33, 40.65, 0.671],
    ['冥王星', 'Pluto', 1.137, 90469, 311.63, 184.18, 6.387],
];

const bodyRows = [
    ['月球', 'Moon', 1.738, 27.32, 45, 107, 27.32, 0xFFE5E5E5],
    ['水星', 'Mercury', 2.44, 87.97, 281.02, 61.45, 58.65, 0xFFB2B2B2],
    ['金星', 'Venus', 6.052, 224.7, 272.78, 247.21, 243.02, 0xFF7FCC00],
    ['地球', 'Earth', 6.378, 365.256, 0, 90, 0.997269, 0xFF0019CC],
    ['火星', 'Mars', 3.397, 686.98, 317.68, 52.88, 1.026, 0xFFB26600],
    ['木星', 'Jupiter', 71.492, 4332, 268.05, 64.49, 0.414, 0xFF7FE54C],
    ['土星', 'Saturn', 60.492, 10760, 40.66, 83.52, 0.444, 0xFFB27F33],
    ['天王星', 'Uranus', 25.56, 30685, 257.43, 164.5, 0.718, 0xFF7FCCE5],
    ['海王星', 'Neptune', 24.764, 60149, 295.33, 40.65, 0.802, 0xFF9999E5],
    ['冥王星', 'Pluto', 1.137, 90469, 311.63, 184.18, 0.267, 0xFF997F19],
];
const referenceCircleColour = 0xFFE50000;

// Enlargement of the adjusted orbits of rows 0 to 7 (moon ... Uranus).
const adjustedScales = [7.5, 8, 8, 8, 8, 3, 2, 1.2];

module.exports = {planetRows, bodyRows, referenceCircleColour, adjustedScales};
