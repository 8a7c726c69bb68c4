// polars, driven by node, reading every card of an export and printing the 18 hole means,
// the second reference for holecraft-rate's reading. Usage: node polars_means.mjs EXPORT
import pl from "nodejs-polars";

const file = process.argv[2];
const holes = Array.from({ length: 18 }, (_, h) => pl.col(`Hole ${h + 1}`).mean());
const means = pl
    .scanCSV(file, { nullValues: ["NR"] })
    .filter(pl.col("Player").neq(pl.lit("Par")))
    .select(...holes)
    .collectSync();
console.log(means.row(0).join(" "));
