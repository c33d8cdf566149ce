// Rides every shipped bike and car headless and writes the feel report (`make feel`).
#include <CLI/CLI.hpp>

#include <algorithm>
#include <fstream>
#include <iostream>

#include "bench/feel/FeelGoals.h"
#include "bench/feel/FeelReport.h"
#include "platform/core/Log.h"
#include "vehicles/BikeChoice.h"

// Measures first and writes last, so an exception during a ride leaves no report. Progress goes to
// standard error, which keeps standard output to the Markdown alone.
int main(int argc, char** argv) {
    CLI::App app{"Rides the shipped bikes and cars and writes the feel report"};
    std::string out;
    int starts = feel::kGoalValues.throttleStarts;
    app.add_option("--report", out, "the Markdown file to write (also printed)");
    int bikeCount = bikes::kCount;
    bool withCars = true;
    app.add_option("--starts", starts, "starts tried at plain full throttle");
    app.add_option("--bikes", bikeCount, "how many of the shipped bikes to ride, from the first");
    // The leading "!" makes the flag store false when given.
    app.add_flag("!--no-cars", withCars, "ride no car");
    CLI11_PARSE(app, argc, argv);
    rt::Log::setEcho(false);
    std::vector<feel::BikeFigures> bikes;
    // Asking for more bikes than are shipped rides them all; zero or less rides none.
    for (int bike = 0; bike < std::min(bikeCount, bikes::kCount); ++bike) {
        std::cerr << "bike " << bike << "...\n";
        bikes.push_back(feel::measureBike(bike, starts));
    }
    std::vector<feel::CarFigures> cars;
    // The scene is loaded only when cars are wanted, so skipping them also avoids its error for a
    // scene without vehicles.
    for (const feel::CarModel& car : withCars ? feel::shippedCars() : std::vector<feel::CarModel>{}) {
        std::cerr << car.name << "...\n";
        cars.push_back(feel::measureCar(car));
    }
    const std::string text = feel::report(bikes, cars);
    std::cout << text;
    if (!out.empty()) std::ofstream(out) << text;
    return 0;
}
